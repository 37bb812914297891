#include "netconfig/ipv4/ipv4.h"

namespace zandel {

namespace {

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

std::string_view WithoutBlanks(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) {
    Text.remove_prefix(1);
  }
  while (!Text.empty() && IsBlank(Text.back())) {
    Text.remove_suffix(1);
  }
  return Text;
}

// The quad itself, nothing around it. The shape is checked before the
// numbers, so "1.2.3" is not a dotted quad whatever its numbers are.
TIpv4Reading ReadQuad(std::string_view Text) {
  if (Text.empty()) {
    return {TIpv4Problem::Empty};
  }
  TIpv4Problem numberProblem = TIpv4Problem::None;
  Ipv4 address = 0;
  std::size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= Text.size() || Text[pos] != '.') {
        return {TIpv4Problem::NotDottedQuad};
      }
      ++pos;
    }
    const std::size_t start = pos;
    unsigned value = 0;
    while (pos < Text.size() && IsDigit(Text[pos]) && pos - start < 4) {
      value = value * 10 + static_cast<unsigned>(Text[pos] - '0');
      ++pos;
    }
    const std::size_t digits = pos - start;
    if (digits == 0 || digits > 3) {
      return {TIpv4Problem::NotDottedQuad};
    }
    if (numberProblem == TIpv4Problem::None) {
      if (value > 255) {
        numberProblem = TIpv4Problem::NumberAbove255;
      } else if (digits > 1 && Text[start] == '0') {
        numberProblem = TIpv4Problem::LeadingZero;
      }
    }
    address = (address << 8) | value;
  }
  if (pos != Text.size()) {
    return {TIpv4Problem::NotDottedQuad};
  }
  if (numberProblem != TIpv4Problem::None) {
    return {numberProblem};
  }
  return {TIpv4Problem::None, address};
}

}  // namespace

TIpv4Reading ReadIpv4(std::string_view Text) {
  return ReadQuad(WithoutBlanks(Text));
}

TIpv4Reading ReadIpv4Mask(std::string_view Text) {
  TIpv4Reading reading = ReadIpv4(Text);
  if (reading.Valid() && !PrefixLength(reading.Value)) {
    return {TIpv4Problem::MaskNotContiguous};
  }
  return reading;
}

std::optional<Ipv4> ParseIpv4(std::string_view Text) {
  const TIpv4Reading reading = ReadQuad(Text);
  if (!reading.Valid()) {
    return std::nullopt;
  }
  return reading.Value;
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
  // Shifting 32 bits by 32 or by a negative count is undefined, hence the clamps. For 24 the shift
  // is 8: 256 - 1 = 0xFF, inverted 0xFFFFFF00.
  if (PrefixLength <= 0) {
    return 0;
  }
  if (PrefixLength >= 32) {
    return 0xFFFFFFFFU;
  }
  return ~((Ipv4{1} << (32 - PrefixLength)) - 1);
}

}  // namespace zandel
