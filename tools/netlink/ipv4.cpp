/*
 * Converts IPv4 addresses between dotted text and a number with the first part in its highest
 * byte, and masks between that number and a prefix length. Malformed text and masks with gaps give
 * no value instead of a nearest guess.
 */
#include "tools/netlink/ipv4.h"

namespace zandel::netlink {

std::optional<Ipv4> ParseIpv4(std::string_view Text) {
  Ipv4 address = 0;
  std::size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= Text.size() || Text[pos] != '.') {
        return std::nullopt;
      }
      ++pos;
    }
    unsigned value = 0;
    std::size_t digits = 0;
    // Stopping at four digits lets "1234" be seen as too long while value cannot overflow.
    while (pos < Text.size() && Text[pos] >= '0' && Text[pos] <= '9' && digits < 4) {
      value = value * 10 + static_cast<unsigned>(Text[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) {
      return std::nullopt;
    }
    address = (address << 8) | value;
  }
  if (pos != Text.size()) {
    return std::nullopt;
  }
  return address;
}

std::string FormatIpv4(Ipv4 Address) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    if (shift != 24) {
      text += '.';
    }
    text += std::to_string((Address >> shift) & 0xFFU);
  }
  return text;
}

std::optional<int> PrefixLength(Ipv4 Mask) {
  const Ipv4 inverted = ~Mask;
  // A contiguous mask inverted is a run of low ones: adding one clears them all.
  if ((inverted & (inverted + 1)) != 0) {
    return std::nullopt;
  }
  int length = 0;
  for (Ipv4 bits = Mask; bits != 0; bits <<= 1) {
    ++length;
  }
  return length;
}

Ipv4 MaskOf(int PrefixLength) {
  // Zero is split off because the shift below would then be by the full 32 bits, which is
  // undefined; 24 gives ~0xFF, or 255.255.255.0.
  if (PrefixLength <= 0) {
    return 0;
  }
  if (PrefixLength >= 32) {
    return 0xFFFFFFFFU;
  }
  return ~((Ipv4{1} << (32 - PrefixLength)) - 1);
}

}  // namespace zandel::netlink
