#pragma once
// Copies of short texts (a profile value is a few dozen bytes) in whole
// words, where the library call or the string instruction a compiler would
// pick costs more than the copy itself.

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

}  // namespace zandel
