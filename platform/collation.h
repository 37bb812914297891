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

// Whether Text is made only of characters for which CompareLocaleText is
// proven to be a comparison of bytes: two such texts compare Equal exactly
// when their bytes are equal, so a caller comparing many texts with one may
// skip the comparison for them. False wherever no such proof is made.
bool IsPlainLocaleText(std::string_view Text);

}  // namespace zandel::platform
