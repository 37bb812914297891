#pragma once
// Copies of short texts (a profile value is a few dozen bytes) in whole
// words, where the library call or the string instruction a compiler would
// pick costs more than the copy itself.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zandel {

inline void CopyShortBytes(void* To, const void* From, std::size_t Count) {
  auto* to = static_cast<unsigned char*>(To);
  const auto* from = static_cast<const unsigned char*>(From);
  if (Count >= 8) {
    // Whole words, the last one overlapping the one before where the count
    // is not a multiple of eight.
    std::uint64_t word = 0;
    for (std::size_t i = 0; i + 8 < Count; i += 8) {
      std::memcpy(&word, from + i, 8);
      std::memcpy(to + i, &word, 8);
    }
    std::memcpy(&word, from + Count - 8, 8);
    std::memcpy(to + Count - 8, &word, 8);
    return;
  }
  if (Count >= 4) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + Count - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + Count - 4, &tail, 4);
    return;
  }
  for (std::size_t i = 0; i < Count; ++i) {
    to[i] = from[i];
  }
}

// Copies the Count bytes of a text at From to To and tells whether they are
// all ASCII, in one pass of whole words: the text lies at the start of a
// place of Room bytes (Room at least Count), which may be read whole, and
// To has Room bytes free, which may be written whole.
inline bool CopyAsciiText(void* To, const void* From, std::size_t Count, std::size_t Room) {
  static_assert(std::endian::native == std::endian::little, "the masks take the first bytes low");
  auto* to = static_cast<unsigned char*>(To);
  const auto* from = static_cast<const unsigned char*>(From);
  if (Room < 8) {
    unsigned char high = 0;
    for (std::size_t i = 0; i < Count; ++i) {
      high = static_cast<unsigned char>(high | from[i]);
      to[i] = from[i];
    }
    return (high & 0x80) == 0;
  }
  std::uint64_t high = 0;
  for (std::size_t at = 0; at < Count; at += 8) {
    // The last word may reach back into the one before, never past the place.
    const std::size_t start = at + 8 <= Room ? at : Room - 8;
    std::uint64_t word = 0;
    std::memcpy(&word, from + start, 8);
    std::memcpy(to + start, &word, 8);
    // Only the text's own bytes count, not what lies after it in the place.
    const std::size_t own = Count - start;
    high |= own >= 8 ? word : word & ((std::uint64_t{1} << (8 * own)) - 1);
  }
  return (high & 0x8080808080808080U) == 0;
}

}  // namespace zandel
