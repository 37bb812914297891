#pragma once
// The 80-bit x87 extended-precision float of the value stream, converted to and
// from double by bit arithmetic so that no compiler's long double is assumed.

#include <array>
#include <cstdint>
#include <optional>

namespace zandel {

// Bytes 0-7: the 64-bit significand with its explicit integer bit, little-endian;
// bytes 8-9: sign in bit 15 and the biased exponent (bias 16383) in bits 0-14.
using TExtended80 = std::array<std::uint8_t, 10>;

// Exact: every double has an extended form.
TExtended80 DoubleToExtended(double Value);
// Rounded to nearest, ties to even; out-of-range values become infinity or zero.
double ExtendedToDouble(const TExtended80& Bytes);
// Exact: every 64-bit integer has an extended form.
TExtended80 IntegerToExtended(std::int64_t Value);

// A currency amount is held as the amount times 10,000 in 64 bits.
// The amount Scaled / 10,000 as the nearest extended value (ties to even),
// which scales back to Scaled exactly.
TExtended80 CurrencyToExtended(std::int64_t Scaled);
// The value times 10,000, worked out exactly and rounded to the nearest
// integer, ties to even; empty when that lies outside 64 bits or the value
// is not a number or infinite.
std::optional<std::int64_t> ExtendedToCurrency(const TExtended80& Bytes);

}  // namespace zandel
