/*
 * Converts between UTF-16 units and their one- to three-byte forms, one unit at a time. Encoding
 * has no failing input; decoding gives up at the first bad sequence and returns no partial text. A
 * surrogate pair becomes six bytes and decodes to the same two units.
 */
#include "profilefile/utf8_units.h"

#include <cstdint>

namespace zandel {

std::string EncodeUtf8Units(std::u16string_view Units) {
  std::string out;
  out.reserve(Units.size() * 3);
  for (const char16_t c : Units) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      // U+C0AC gives E0 | 0C, 80 | 02 and 80 | 2C, which is EC 82 AC.
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

std::optional<std::u16string> DecodeUtf8Units(std::string_view Bytes) {
  std::u16string out;
  out.reserve(Bytes.size());
  const auto byteAt = [&](std::size_t Index) { return static_cast<std::uint8_t>(Bytes[Index]); };
  const auto isContinuation = [](std::uint8_t Byte) { return Byte >= 0x80 && Byte <= 0xBF; };
  std::size_t i = 0;
  while (i < Bytes.size()) {
    const std::uint8_t lead = byteAt(i);
    if (lead < 0x80) {
      out.push_back(static_cast<char16_t>(lead));
      ++i;
      continue;
    }
    // Any byte from 0x80 up leads a sequence; its 0x20 bit alone picks the length.
    const std::size_t length = (lead & 0x20) != 0 ? 3 : 2;
    // Tested before the continuation bytes are read. The subtraction cannot wrap, because i is
    // below the size here.
    if (Bytes.size() - i < length) {
      return std::nullopt;
    }
    std::uint32_t unit = lead & 0x1F;
    for (std::size_t k = 1; k < length; ++k) {
      const std::uint8_t next = byteAt(i + k);
      if (!isContinuation(next)) {
        return std::nullopt;
      }
      unit = (unit << 6) | (next & 0x3F);
    }
    // A lead such as F0 keeps its 0x10 bit through the 0x1F mask; after two shifts it lies above
    // 16 bits and is dropped here.
    out.push_back(static_cast<char16_t>(unit & 0xFFFF));
    i += length;
  }
  return out;
}

}  // namespace zandel
