#pragma once
// The interface language: Korean, or English when the system is not Korean.
// The window and zandel-cli make the same choice here and pick every text of
// theirs from its two forms. Pure functions; safe on any thread.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zandel {

// A text in the two forms the interface knows.
struct TUiText {
  std::u16string_view Korean;
  std::u16string_view English;
};

// The form the flag chooses, as ANSI text.
std::string Pick(bool KoreanUI, const TUiText& Text);

// The same with each "{}" replaced by the next of Values (ANSI texts).
std::string Fill(bool KoreanUI, const TUiText& Pattern,
                 std::initializer_list<std::string_view> Values);
// The same in UTF-16, for values the code page may not hold.
std::u16string FillUtf16(bool KoreanUI, const TUiText& Pattern,
                         const std::vector<std::u16string>& Values);

// Korean only when the system's default language and its default locale are
// both exactly Korean (1042); the locale is asked only when the language is.
bool KoreanInterface(const std::function<std::uint16_t()>& SystemDefaultLangId,
                     const std::function<std::uint32_t()>& SystemDefaultLcid);

}  // namespace zandel
