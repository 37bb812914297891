/*
 * Checks locale-aware text comparison, exact and ignoring case, through its two outcomes, equal
 * and not equal. A table covers case, length, spacing and accents, and a separate test covers text
 * that ends inside a character.
 */
#include "platform/collation.h"

#include <gtest/gtest.h>

#include <string>

namespace zandel::platform {
namespace {

struct Case {
  std::string A;
  std::string B;
  TextComparison Exact;
  TextComparison IgnoringCase;
};

constexpr auto Equal = TextComparison::Equal;
constexpr auto NotEqual = TextComparison::NotEqual;

// ANSI texts; the non-ASCII ones are accented Latin letters in code page 1252.
TEST(Collation, ComparesUnderTheUserLocale) {
  // Case may be ignored but accents may not: the last two rows differ in just that.
  const Case cases[] = {
      {"Home", "Home", Equal, Equal},
      {"home", "Home", NotEqual, Equal},
      {"FieldDNS1", "fieldDNS1", NotEqual, Equal},
      {"FieldDNS1", "FieldDNS2", NotEqual, NotEqual},
      {"Home", "Homes", NotEqual, NotEqual},
      {"", "", Equal, Equal},
      {"", "a", NotEqual, NotEqual},
      {"Office 2", "Office  2", NotEqual, NotEqual},
      {"\xC9t\xE9", "\xE9t\xE9", NotEqual, Equal},
      {"\xE9t\xE9", "ete", NotEqual, NotEqual},
  };
  for (const auto& [a, b, exact, ignoringCase] : cases) {
    SCOPED_TRACE(testing::Message() << a << " / " << b);
    EXPECT_EQ(CompareLocaleText(a, b), exact);
    // The exact result must not depend on the order of the arguments.
    EXPECT_EQ(CompareLocaleText(b, a), exact);
    EXPECT_EQ(CompareLocaleTextIgnoreCase(a, b), ignoringCase);
  }
}

// A profile name cut inside a double-byte character still matches itself.
TEST(Collation, TextCutInsideACharacterEqualsItself) {
  const std::string cut = "\xC7\xD1\xB1\xDB\xC7";
  EXPECT_EQ(CompareLocaleText(cut, cut), Equal);
  // The stray last byte has to count; a conversion that dropped it would make these two equal.
  EXPECT_EQ(CompareLocaleText(cut, "\xC7\xD1\xB1\xDB"), NotEqual);
}

}  // namespace
}  // namespace zandel::platform
