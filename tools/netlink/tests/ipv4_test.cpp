/*
 * Checks the IPv4 text and mask functions with tables of inputs and expected results, and by
 * converting values back to where they started.
 */
#include "tools/netlink/ipv4.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace zandel::netlink {
namespace {

TEST(ParseIpv4, TakesOnlyTheStrictDottedQuad) {
  const std::array<std::pair<std::string_view, std::optional<Ipv4>>, 14> cases{{
      {"10.77.0.2", 0x0A4D0002U},
      {"0.0.0.0", 0U},
      {"255.255.255.255", 0xFFFFFFFFU},
      {"010.1.1.1", 0x0A010101U},  // decimal, not octal
      {"256.1.1.1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"1.2.3.", std::nullopt},
      {"1..2.3", std::nullopt},
      {" 1.2.3.4", std::nullopt},
      {"1.2.3.4 ", std::nullopt},
      {"0001.2.3.4", std::nullopt},
      {"0x0a.0.0.1", std::nullopt},
      {"", std::nullopt},
  }};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseIpv4(text), expected) << text;
  }
}

TEST(ParseIpv4, FormatsBack) {
  for (std::string_view text : {"10.77.0.2", "0.0.0.0", "255.255.255.255", "192.168.100.1"}) {
    EXPECT_EQ(FormatIpv4(*ParseIpv4(text)), text);
  }
}

TEST(PrefixLength, AcceptsContiguousMasksOnly) {
  const std::array<std::pair<std::string_view, std::optional<int>>, 7> cases{{
      {"255.255.255.0", 24},
      {"255.255.255.255", 32},
      {"0.0.0.0", 0},
      {"255.255.128.0", 17},
      {"255.0.255.0", std::nullopt},
      {"0.255.255.255", std::nullopt},
      {"255.255.255.254", 31},
  }};
  for (const auto& [mask, expected] : cases) {
    EXPECT_EQ(PrefixLength(*ParseIpv4(mask)), expected) << mask;
    if (expected) {
      EXPECT_EQ(MaskOf(*expected), *ParseIpv4(mask)) << mask;
    }
  }
}

}  // namespace
}  // namespace zandel::netlink
