#include "profilefile/extended_float.h"

#include <bit>
#include <limits>

namespace zandel {

namespace {

constexpr int DoubleBias = 1023;
constexpr int ExtendedBias = 16383;
constexpr std::uint64_t DoubleMantissaMask = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

TExtended80 Pack(bool Negative, unsigned Exponent, std::uint64_t Significand) {
  TExtended80 bytes{};
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(Significand >> (8 * i));
  }
  const unsigned top = (Negative ? 0x8000u : 0u) | (Exponent & 0x7FFFu);
  bytes[8] = static_cast<std::uint8_t>(top);
  bytes[9] = static_cast<std::uint8_t>(top >> 8);
  return bytes;
}

// Significand >> Shift, rounded to nearest with ties to even.
std::uint64_t RoundShift(std::uint64_t Significand, int Shift) {
  if (Shift <= 0) {
    return Significand;
  }
  if (Shift > 64) {
    return 0;
  }
  if (Shift == 64) {
    // Only a value above one half rounds up; one half itself goes to the even 0.
    return Significand > IntegerBit ? 1 : 0;
  }
  const std::uint64_t kept = Significand >> Shift;
  const std::uint64_t rest = Significand & ((std::uint64_t{1} << Shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (Shift - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) {
    return kept + 1;
  }
  return kept;
}

struct TUnpacked {
  bool Negative = false;
  int Exponent = 0;  // biased; 0x7FFF for infinities and NaNs
  std::uint64_t Significand = 0;
};

TUnpacked Unpack(const TExtended80& Bytes) {
  TUnpacked v;
  for (int i = 7; i >= 0; --i) {
    v.Significand = (v.Significand << 8) | Bytes[i];
  }
  const unsigned top = Bytes[8] | (static_cast<unsigned>(Bytes[9]) << 8);
  v.Negative = (top & 0x8000u) != 0;
  v.Exponent = static_cast<int>(top & 0x7FFFu);
  return v;
}

constexpr std::uint64_t CurrencyScale = 10000;
// Products of a significand and 10,000 need 78 bits.
__extension__ typedef unsigned __int128 TWide;

double FromBits(bool Negative, std::uint64_t Bits) {
  return std::bit_cast<double>(Bits | (Negative ? IntegerBit : 0));
}

}  // namespace

TExtended80 DoubleToExtended(double Value) {
  const auto bits = std::bit_cast<std::uint64_t>(Value);
  const bool negative = (bits & IntegerBit) != 0;
  const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t mantissa = bits & DoubleMantissaMask;
  if (exponent == 0x7FF) {
    // Infinity keeps only the integer bit; a NaN is made quiet and keeps its payload.
    return Pack(
        negative, 0x7FFF,
        mantissa == 0 ? IntegerBit : IntegerBit | (std::uint64_t{1} << 62) | (mantissa << 11));
  }
  if (exponent == 0) {
    if (mantissa == 0) {
      return Pack(negative, 0, 0);
    }
    // A subnormal double is normal in the wider exponent range.
    const int shift = std::countl_zero(mantissa);
    const int unbiased = -1074 + 63 - shift;
    return Pack(negative, static_cast<unsigned>(unbiased + ExtendedBias), mantissa << shift);
  }
  return Pack(negative, static_cast<unsigned>(exponent - DoubleBias + ExtendedBias),
              IntegerBit | (mantissa << 11));
}

double ExtendedToDouble(const TExtended80& Bytes) {
  const TUnpacked unpacked = Unpack(Bytes);
  std::uint64_t significand = unpacked.Significand;
  const bool negative = unpacked.Negative;
  const int exponent = unpacked.Exponent;

  if (exponent == 0x7FFF) {
    if ((significand << 1) == 0) {
      return negative ? -std::numeric_limits<double>::infinity()
                      : std::numeric_limits<double>::infinity();
    }
    const std::uint64_t payload = (significand << 1) >> 12;
    return FromBits(negative, (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) | payload);
  }
  if (significand == 0) {
    return FromBits(negative, 0);
  }

  // Value = significand * 2^(e - bias - 63), where a zero exponent counts as 1
  // (denormal extended numbers) and a clear integer bit is allowed (unnormals).
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  const int unbiased = (exponent == 0 ? 1 : exponent) - ExtendedBias - shift;

  if (unbiased > DoubleBias) {
    return FromBits(negative, std::uint64_t{0x7FF} << 52);
  }
  if (unbiased >= 1 - DoubleBias) {
    std::uint64_t m = RoundShift(significand, 11);
    int e = unbiased;
    if (m == (std::uint64_t{1} << 53)) {
      m >>= 1;
      ++e;
      if (e > DoubleBias) {
        return FromBits(negative, std::uint64_t{0x7FF} << 52);
      }
    }
    return FromBits(negative,
                    (static_cast<std::uint64_t>(e + DoubleBias) << 52) | (m & DoubleMantissaMask));
  }
  // Subnormal result: fewer significant bits survive the further the exponent
  // lies below the normal range; a carry into bit 52 yields the smallest normal.
  const int extraShift = (1 - DoubleBias) - unbiased;
  const std::uint64_t m = RoundShift(significand, 11 + extraShift);
  return FromBits(negative, m);
}

TExtended80 IntegerToExtended(std::int64_t Value) {
  if (Value == 0) {
    return Pack(false, 0, 0);
  }
  const bool negative = Value < 0;
  // Unsigned, so that the most negative value has a magnitude too.
  std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(Value) + 1 : static_cast<std::uint64_t>(Value);
  const int shift = std::countl_zero(magnitude);
  magnitude <<= shift;
  return Pack(negative, static_cast<unsigned>(ExtendedBias + 63 - shift), magnitude);
}

TExtended80 CurrencyToExtended(std::int64_t Scaled) {
  if (Scaled == 0) {
    return Pack(false, 0, 0);
  }
  const bool negative = Scaled < 0;
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(Scaled) + 1 : static_cast<std::uint64_t>(Scaled);
  // The quotient of magnitude * 2^shift by 10,000 with all 64 bits of a
  // significand; the numerator stays below 2^78.
  int shift = 77 - (64 - std::countl_zero(magnitude));
  TWide quotient = 0;
  TWide remainder = 0;
  while (true) {
    const TWide numerator = static_cast<TWide>(magnitude) << shift;
    quotient = numerator / CurrencyScale;
    remainder = numerator % CurrencyScale;
    if (quotient >= (static_cast<TWide>(1) << 64)) {
      --shift;
    } else if (quotient < (static_cast<TWide>(1) << 63)) {
      ++shift;
    } else {
      break;
    }
  }
  auto significand = static_cast<std::uint64_t>(quotient);
  int exponent = ExtendedBias + 63 - shift;
  const TWide twice = 2 * remainder;
  if (twice > CurrencyScale || (twice == CurrencyScale && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = IntegerBit;
      ++exponent;
    }
  }
  return Pack(negative, static_cast<unsigned>(exponent), significand);
}

std::optional<std::int64_t> ExtendedToCurrency(const TExtended80& Bytes) {
  const TUnpacked v = Unpack(Bytes);
  if (v.Exponent == 0x7FFF) {
    return std::nullopt;
  }
  if (v.Significand == 0) {
    return 0;
  }
  // Value = significand * 2^power, a zero exponent counting as 1.
  const int power = (v.Exponent == 0 ? 1 : v.Exponent) - ExtendedBias - 63;
  const TWide product = static_cast<TWide>(v.Significand) * CurrencyScale;  // below 2^78
  TWide magnitude = 0;
  if (power >= 0) {
    if (power >= 64 || (product >> (127 - power)) != 0) {
      return std::nullopt;
    }
    magnitude = product << power;
  } else if (-power >= 128) {
    magnitude = 0;  // below a quarter, whatever the significand
  } else {
    const int shift = -power;
    const TWide kept = product >> shift;
    const TWide rest = product & ((static_cast<TWide>(1) << shift) - 1);
    const TWide half = static_cast<TWide>(1) << (shift - 1);
    magnitude = kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
  }
  constexpr TWide Limit = static_cast<TWide>(1) << 63;
  if (v.Negative) {
    if (magnitude > Limit) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(~static_cast<std::uint64_t>(magnitude) + 1);
  }
  if (magnitude >= Limit) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace zandel
