#pragma once
// The one way a test expects an error: the action raises exactly the class E
// (not a class derived from it) with exactly the text given, as the system's
// errors are told apart by class and text alone; a text that ends in the
// system's own words is matched by its start.
//   EXPECT_THAT([&] { Table.MoveFirst(); }, Raises<EDatabaseError>("..."));
//   EXPECT_THAT([&] { Save(); }, Raises<EFCreateError>(StartsWith("Cannot create")));

#include <gmock/gmock.h>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <utility>

namespace zandel::testing {

// A class's name as the source spells it.
inline std::string ClassNameOf(const std::type_info& Type) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(Type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(Type.name());
}

template <class E>
class RaisesMatcher {
 public:
  using is_gtest_matcher = void;

  explicit RaisesMatcher(::testing::Matcher<std::string> Text) : FText(std::move(Text)) {}

  template <class Action>
  bool MatchAndExplain(const Action& Run, std::ostream* Why) const {
    try {
      Run();
    } catch (const std::exception& error) {
      const bool exact = typeid(error) == typeid(E);
      if (exact && FText.Matches(error.what())) {
        return true;
      }
      if (Why != nullptr) {
        *Why << "raises " << ClassNameOf(typeid(error)) << " with the text \"" << error.what()
             << "\"";
      }
      return false;
    }
    if (Why != nullptr) {
      *Why << "raises nothing";
    }
    return false;
  }
  void DescribeTo(std::ostream* Out) const {
    *Out << "raises " << ClassNameOf(typeid(E)) << " with a text that ";
    FText.DescribeTo(Out);
  }
  void DescribeNegationTo(std::ostream* Out) const {
    *Out << "does not raise " << ClassNameOf(typeid(E)) << " with a text that ";
    FText.DescribeTo(Out);
  }

 private:
  ::testing::Matcher<std::string> FText;
};

// A case of a table whose cases raise different classes.
using ErrorMatcher = ::testing::Matcher<std::function<void()>>;

// Text: the exact text, or a matcher of it.
template <class E>
RaisesMatcher<E> Raises(::testing::Matcher<std::string> Text) {
  return RaisesMatcher<E>(std::move(Text));
}

}  // namespace zandel::testing
