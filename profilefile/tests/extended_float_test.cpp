#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "profilefile/extended_float.h"
#include "profilefile/utf8_units.h"

namespace zandel {
namespace {

TExtended80 Make(std::uint64_t Significand, unsigned Top) {
  TExtended80 b{};
  for (int i = 0; i < 8; ++i) {
    b[i] = static_cast<std::uint8_t>(Significand >> (8 * i));
  }
  b[8] = static_cast<std::uint8_t>(Top);
  b[9] = static_cast<std::uint8_t>(Top >> 8);
  return b;
}

TEST(ExtendedFloatTest, KnownEncodings) {
  const struct {
    double Value;
    TExtended80 Bytes;
  } cases[] = {
      {0.0, Make(0, 0)},
      {1.5, Make(0xC000000000000000, 0x3FFF)},
      {100.0, Make(0xC800000000000000, 0x4005)},
      {-2.0, Make(0x8000000000000000, 0xC000)},
      {std::numeric_limits<double>::infinity(), Make(0x8000000000000000, 0x7FFF)},
      // The smallest subnormal double is 2^-1074, a normal extended number.
      {std::numeric_limits<double>::denorm_min(), Make(0x8000000000000000, 16383 - 1074)},
      {std::numeric_limits<double>::max(), Make(0xFFFFFFFFFFFFF800, 16383 + 1023)},
  };
  for (const auto& [value, bytes] : cases) {
    EXPECT_EQ(DoubleToExtended(value), bytes) << value;
    EXPECT_EQ(ExtendedToDouble(bytes), value) << value;
  }
}

TEST(ExtendedFloatTest, EveryDoubleSurvivesTheRoundTrip) {
  const double values[] = {-0.0,
                           1.0 / 3.0,
                           -1e300,
                           2.2250738585072014e-308,  // smallest normal
                           2.2250738585072009e-308,  // largest subnormal
                           4.9406564584124654e-320,
                           45291.5,  // a date-time day number
                           922337203685477.5807};
  for (const double v : values) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(DoubleToExtended(v))),
              std::bit_cast<std::uint64_t>(v))
        << v;
  }
  EXPECT_TRUE(std::isnan(ExtendedToDouble(DoubleToExtended(std::nan("")))));
}

TEST(ExtendedFloatTest, WiderValuesRoundToNearestEven) {
  const struct {
    std::uint64_t Significand;
    unsigned Top;
    double Expected;
  } cases[] = {
      // 1 + 2^-53 is halfway: ties go to the even 1.0; a bit more goes up.
      {0x8000000000000400, 0x3FFF, 1.0},
      {0x8000000000000401, 0x3FFF, 1.0 + 0x1p-52},
      {0x8000000000000C00, 0x3FFF, 1.0 + 0x1p-51},  // halfway above an odd mantissa
      {0xFFFFFFFFFFFFFFFF, 0x3FFF, 2.0},            // carries into the exponent
      {0x8000000000000000, 0x7FFE, std::numeric_limits<double>::infinity()},
      {0xFFFFFFFFFFFFFFFF, 16383 + 1023, std::numeric_limits<double>::infinity()},
      {0x8000000000000000, 1, 0.0},
      {0x8000000000000000, 16383 - 1075, 0.0},  // half the smallest subnormal: even 0
      {0xC000000000000000, 16383 - 1075, 0x1p-1074},
      {0xC000000000000000, 16383 - 1074, 0x1p-1073},  // 1.5 * 2^-1074 ties up to even 2
      {0x4000000000000000, 0x3FFF, 0.5},              // unnormal: no integer bit
      {0xFFFFFFFFFFFFFFFF, 16383 - 1023, 0x1p-1022},  // subnormal range carries to normal
  };
  for (const auto& [significand, top, expected] : cases) {
    EXPECT_EQ(ExtendedToDouble(Make(significand, top)), expected)
        << std::hex << significand << " " << top;
  }
  EXPECT_EQ(ExtendedToDouble(Make(0x8000000000000000, 0xFFFF)),
            -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(ExtendedToDouble(Make(0xC000000000000000, 0x7FFF))));
}

// A currency amount read from a file is the exact 80-bit value times 10,000,
// rounded to the nearest integer with ties to even. The widened doubles of
// 5e-05, 0.00025 and 0.00125 lie just above the halves; 2^-5 and 3 * 2^-5
// are exact halves; the limits are the currency's own.
TEST(ExtendedFloatTest, CurrencyIsTheExactValueTimes10000RoundedToEven) {
  constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
  const struct {
    TExtended80 Value;
    std::optional<std::int64_t> Scaled;
  } cases[] = {
      {DoubleToExtended(5e-05), 1},
      {DoubleToExtended(0.00025), 3},
      {DoubleToExtended(0.00125), 13},
      {DoubleToExtended(-5e-05), -1},
      {DoubleToExtended(0.03125), 312},  // 312.5
      {DoubleToExtended(0.09375), 938},  // 937.5
      {DoubleToExtended(-0.03125), -312},
      {DoubleToExtended(1.23456), 12346},
      {DoubleToExtended(-0.0), 0},
      {Make(0, 0), 0},
      {Make(1, 0), 0},  // the smallest denormal
      {Make(0x8000000000000000, 0x3FFF), 10000},
      {Make(0x4000000000000000, 0x4000), 10000},  // an unnormal 1.0
      {DoubleToExtended(920000000000000.0), 9200000000000000000},
      {IntegerToExtended(922337203685477), 9223372036854770000},
      // 922337203685477.5807 and -922337203685477.5808, the nearest extended values
      {Make(0xD1B71758E219652A, 0x4030), Max},
      {Make(0xD1B71758E219652C, 0xC030), Min},
      // the next values out: 2^63 and -2^63 - 1 after rounding
      {Make(0xD1B71758E219652C, 0x4030), std::nullopt},
      {Make(0xD1B71758E219652D, 0xC030), std::nullopt},
      {DoubleToExtended(1e300), std::nullopt},
      {Make(0x8000000000000000, 0x7FFF), std::nullopt},  // infinity
      {Make(0xC000000000000000, 0x7FFF), std::nullopt},  // NaN
  };
  for (const auto& [value, scaled] : cases) {
    EXPECT_EQ(ExtendedToCurrency(value), scaled)
        << ExtendedToDouble(value) << " " << (scaled ? *scaled : 0);
  }
}

// Written as the nearest extended value of the amount, which reads back as
// the same amount.
TEST(ExtendedFloatTest, CurrencyIsWrittenAsTheNearestExtendedValue) {
  constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
  const struct {
    std::int64_t Scaled;
    TExtended80 Value;
  } cases[] = {
      {0, Make(0, 0)},
      {10000, Make(0x8000000000000000, 0x3FFF)},
      {1, Make(0xD1B71758E219652C, 0x3FF1)},  // 0.0001
      {-1, Make(0xD1B71758E219652C, 0xBFF1)},
      {12345, Make(0x9E04189374BC6A7F, 0x3FFF)},  // 1.2345
      {Max, Make(0xD1B71758E219652A, 0x4030)},
      {Min, Make(0xD1B71758E219652C, 0xC030)},
  };
  for (const auto& [scaled, value] : cases) {
    EXPECT_EQ(CurrencyToExtended(scaled), value) << scaled;
  }
  for (std::int64_t scaled :
       {std::int64_t{1}, std::int64_t{5}, std::int64_t{9999}, std::int64_t{123456789}, Max, Min,
        Max - 1, Min + 1, std::int64_t{-4611686018427387904}}) {
    for (const std::int64_t s : {scaled, -(scaled / 3), scaled / 7 + 1}) {
      EXPECT_EQ(ExtendedToCurrency(CurrencyToExtended(s)), s);
    }
  }
}

TEST(Utf8UnitsTest, EncodesEachUnitAlone) {
  EXPECT_EQ(EncodeUtf8Units(u"A\u00E9\uC0AC"), "A\xC3\xA9\xEC\x82\xAC");
  // A surrogate pair becomes two three-byte sequences, not one four-byte one.
  EXPECT_EQ(EncodeUtf8Units(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80");
  EXPECT_EQ(DecodeUtf8Units("\xED\xA0\xBD\xED\xB8\x80"), std::u16string(u"\U0001F600"));
}

TEST(Utf8UnitsTest, DecoderShapes) {
  const struct {
    std::string_view Bytes;
    std::optional<std::u16string> Units;
  } cases[] = {
      {"", u""},
      {"\xC3\xA9", u"\u00E9"},
      {"\x83\xA9", u"\u00E9"},      // lead without 0x20: two bytes, like 0xC3
      {"\xF0\x9F\x98", u"\u07D8"},  // lead with 0x20: three bytes, cut to 16 bits
      {"\xC3\xC3", std::nullopt},   // continuation out of range
      {"\xEC\x82", std::nullopt},   // cut off
      {"a\xC3", std::nullopt},
  };
  for (const auto& [bytes, units] : cases) {
    EXPECT_EQ(DecodeUtf8Units(bytes), units);
  }
}

}  // namespace
}  // namespace zandel
