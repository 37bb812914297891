#pragma once
// The 80-bit x87 extended-precision float of the value stream, converted to and
// from double by bit arithmetic so that no compiler's long double is assumed.

#include <array>
#include <cstdint>

namespace zandel {

// Bytes 0-7: the 64-bit significand with its explicit integer bit, little-endian;
// bytes 8-9: sign in bit 15 and the biased exponent (bias 16383) in bits 0-14.
using TExtended80 = std::array<std::uint8_t, 10>;

// Exact: every double has an extended form.
TExtended80 DoubleToExtended(double Value);
// Rounded to nearest, ties to even; out-of-range values become infinity or zero.
double ExtendedToDouble(const TExtended80& Bytes);

}  // namespace zandel
