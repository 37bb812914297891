#pragma once
// Locale text comparison of ANSI texts under the user's default locale.
// A comparison the system cannot make reports Failed, never a guess.

#include <string_view>

namespace zandel::platform {

enum class TextComparison { Equal, NotEqual, Failed };

// Case-sensitive, no other options: profile names.
TextComparison CompareLocaleText(std::string_view A, std::string_view B);

// Case ignored: field names.
TextComparison CompareLocaleTextIgnoreCase(std::string_view A, std::string_view B);

}  // namespace zandel::platform
