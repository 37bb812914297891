#include "netconfig/ipv4/ipv4.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zandel {
namespace {

using P = TIpv4Problem;

TEST(ReadIpv4, TakesOnlyTheStrictDottedQuad) {
  struct Case {
    std::string_view Text;
    TIpv4Problem Problem;
    Ipv4 Value;
  };
  const Case cases[] = {
      {"10.77.0.2", P::None, 0x0A4D0002U},
      {"0.0.0.0", P::None, 0U},
      {"255.255.255.255", P::None, 0xFFFFFFFFU},
      {"100.20.3.0", P::None, 0x64140300U},
      // Blanks around the quad are dropped, nothing else.
      {"  192.168.0.1\t ", P::None, 0xC0A80001U},
      {"", P::Empty, 0},
      {" \t ", P::Empty, 0},
      {"1.2.3", P::NotDottedQuad, 0},
      {"1.2.3.4.5", P::NotDottedQuad, 0},
      {"1.2.3.", P::NotDottedQuad, 0},
      {".1.2.3", P::NotDottedQuad, 0},
      {"1..2.3", P::NotDottedQuad, 0},
      {"1.2.3.4x", P::NotDottedQuad, 0},
      {"1.2 .3.4", P::NotDottedQuad, 0},
      {"0001.2.3.4", P::NotDottedQuad, 0},
      {"0x0a.0.0.1", P::NotDottedQuad, 0},
      {"-1.2.3.4", P::NotDottedQuad, 0},
      {"+1.2.3.4", P::NotDottedQuad, 0},
      {"\xEF\xBC\x91.2.3.4", P::NotDottedQuad, 0},  // a full-width digit
      // What a blank lets through when the text goes into a command line.
      {"10.66.0.53 register=both validate=no", P::NotDottedQuad, 0},
      {"10.0.0.1 index=1", P::NotDottedQuad, 0},
      {"256.1.1.1", P::NumberAbove255, 0},
      {"1.2.3.999", P::NumberAbove255, 0},
      // Windows reads a leading zero as octal: 010 is 8.
      {"010.1.1.1", P::LeadingZero, 0},
      {"10.0.0.01", P::LeadingZero, 0},
      {"10.00.0.1", P::LeadingZero, 0},
      // The shape decides before the numbers.
      {"010.1.1", P::NotDottedQuad, 0},
  };
  for (const Case& c : cases) {
    const TIpv4Reading reading = ReadIpv4(c.Text);
    EXPECT_EQ(reading.Problem, c.Problem) << c.Text;
    EXPECT_EQ(reading.Value, c.Value) << c.Text;
    EXPECT_EQ(reading.Valid(), c.Problem == P::None) << c.Text;
    // The strict form takes the same texts when nothing surrounds them.
    const bool bare = c.Text.find_first_of(" \t") == std::string_view::npos;
    EXPECT_EQ(ParseIpv4(c.Text).has_value(), bare && reading.Valid()) << c.Text;
  }
  EXPECT_FALSE(ParseIpv4(" 1.2.3.4"));
  EXPECT_FALSE(ParseIpv4("1.2.3.4 "));
}

TEST(ReadIpv4, FormatsBackToTheTextWithoutItsBlanks) {
  for (std::string_view text : {"10.77.0.2", "0.0.0.0", "255.255.255.255", "192.168.100.1"}) {
    std::string padded(" ");
    padded.append(text);
    padded += '\t';
    EXPECT_EQ(FormatIpv4(ReadIpv4(padded).Value), text);
  }
}

TEST(ReadIpv4Mask, AcceptsContiguousMasksOnly) {
  struct Case {
    std::string_view Text;
    TIpv4Problem Problem;
    int Prefix;
  };
  const Case cases[] = {
      {"255.255.255.0", P::None, 24},
      {"255.255.255.255", P::None, 32},
      {"0.0.0.0", P::None, 0},
      {" 255.255.128.0 ", P::None, 17},
      {"255.255.255.254", P::None, 31},
      {"255.0.255.0", P::MaskNotContiguous, 0},
      {"0.255.255.255", P::MaskNotContiguous, 0},
      {"255.255.255.1", P::MaskNotContiguous, 0},
      {"255.255.255.00", P::LeadingZero, 0},
      {"", P::Empty, 0},
      {"24", P::NotDottedQuad, 0},
  };
  for (const Case& c : cases) {
    const TIpv4Reading reading = ReadIpv4Mask(c.Text);
    EXPECT_EQ(reading.Problem, c.Problem) << c.Text;
    if (reading.Valid()) {
      EXPECT_EQ(PrefixLength(reading.Value), c.Prefix) << c.Text;
      EXPECT_EQ(MaskOf(c.Prefix), reading.Value) << c.Text;
    }
  }
}

}  // namespace
}  // namespace zandel
