#pragma once
// Locale text comparison of ANSI texts under the user's default locale.
// A comparison the system cannot make reports Failed, never a guess.

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Works out, on a thread of its own, what the first comparison of texts on
// any thread would otherwise work out while the user waits: which characters
// the user's locale compares as their bytes (about 5 ms of ICU's tables).
// Returns at once; a comparison that comes first waits for that work rather
// than doing it again. Later calls do nothing.
void PrepareLocaleComparison();

// Whether IsPlainLocaleText holds exactly for the texts made only of
// printable ASCII characters, as it does under most locales: a caller that
// has sorted texts by their bytes alone (IsPrintableAscii), without a
// collator, then knows which are plain.
bool PrintableAsciiIsPlain();

// Whether every byte of Text lies from 0x20 to 0x7E; the bytes alone decide.
inline bool IsPrintableAscii(std::string_view Text) {
  constexpr std::uint64_t Ones = ~std::uint64_t{0} / 255;
  constexpr std::uint64_t HighBits = Ones * 0x80;
  // Eight bytes at a time: a byte below 0x20 borrows into its high bit when
  // 0x20 is taken away, one above 0x7E carries into it when 1 is added.
  const auto printable = [](std::uint64_t Bytes) {
    const std::uint64_t below = (Bytes - Ones * 0x20) & ~Bytes;
    const std::uint64_t above = (Bytes + Ones) | Bytes;
    return ((below | above) & HighBits) == 0;
  };
  std::size_t i = 0;
  for (; i + 8 <= Text.size(); i += 8) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, Text.data() + i, sizeof bytes);
    if (!printable(bytes)) {
      return false;
    }
  }
  for (; i < Text.size(); ++i) {
    const auto c = static_cast<unsigned char>(Text[i]);
    if (c < 0x20 || c > 0x7E) {
      return false;
    }
  }
  return true;
}

}  // namespace zandel::platform
