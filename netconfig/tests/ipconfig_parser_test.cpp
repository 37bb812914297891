#include "netconfig/ipconfig_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netconfig/tests/ipconfig_fixtures.h"

namespace zandel {
namespace {

using Lines = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Lines FixtureLines(std::string_view Name) {
  return SplitIpconfigLines(test::IpconfigFixture(Name));
}

const TCurrentSettings Untouched{"old address", "old mask", "old gateway", "old dns1", "old dns2"};

TEST(SplitIpconfigLines, BreaksAtEveryKindOfLineEnd) {
  const struct {
    std::string_view Text;
    Lines Expected;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\n", {"one"}},
      {"one\r\r\ntwo\r\r\n", {"one", "", "two", ""}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"last\r", {"last"}},
      {"tab\tand  blanks  \n", {"tab\tand  blanks  "}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(SplitIpconfigLines(text), expected) << testing::PrintToString(std::string(text));
  }
}

TEST(SplitIpconfigLines, KeepsALongLineWhole) {
  const std::string description =
      "        Description . . . . . . . . . . . : " + std::string(300, 'x') + " Adapter";
  EXPECT_THAT(SplitIpconfigLines(description + "\r\r\n"), ElementsAre(description, ""));
}

TEST(ParseConnectionNames, ListsEveryEthernetAdapterOfALogInOrder) {
  // The empty name stays; the dial-up adapter is not an Ethernet adapter.
  EXPECT_THAT(ParseConnectionNames(FixtureLines("listing.txt")),
              ElementsAre("Local Area Connection", "", "Wireless Network Connection 2"));
  EXPECT_THAT(ParseConnectionNames(FixtureLines("all_two.txt")),
              ElementsAre("Local Area Connection", "Lab Network"));
}

TEST(ParseConnectionNames, LogWithoutAdaptersGivesNoNames) {
  EXPECT_THAT(ParseConnectionNames(FixtureLines("no_adapters.txt")), IsEmpty());
}

TEST(ParseConnectionNames, TakesTheNameFromAfterTheLabelToTheFirstColon) {
  const struct {
    std::string Line;
    Lines Expected;
  } cases[] = {
      {"Ethernet adapter LAN:", {"LAN"}},
      {"Ethernet adapter Local Area Connection 3:", {"Local Area Connection 3"}},
      {"Ethernet adapter X:", {"X"}},
      {"Ethernet adapter :", {""}},
      {"Ethernet adapter LAN", {""}},
      {"Ethernet adapter", {""}},
      {"Ethernet adapter Office: Second Floor:", {"Office"}},
      {"Ethernet adapter  LAN :", {" LAN "}},
      // The name starts at the same offset wherever the label stands.
      {"  Ethernet adapter LAN:", {"r LAN"}},
      {"x: Ethernet adapter LAN", {""}},
      {"ethernet adapter LAN:", {}},
      {"Ethernet Adapter LAN:", {}},
      {"Wireless LAN adapter Wi-Fi:", {}},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(ParseConnectionNames({line}), expected) << line;
  }
}

TEST(ParseCurrentSettings, ReadsTheFiveValuesOfOneAdapter) {
  EXPECT_EQ(ParseCurrentSettings(FixtureLines("all_one.txt"), Untouched),
            (TCurrentSettings{"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}));
}

TEST(ParseCurrentSettings, LaterAdaptersOverwriteEarlierOnes) {
  // The last adapter has an empty gateway and one DNS server followed by a
  // WINS line, which clears the alternate server.
  EXPECT_EQ(ParseCurrentSettings(FixtureLines("all_two.txt"), Untouched),
            (TCurrentSettings{"192.168.50.2", "255.255.255.0", "", "192.168.50.1", ""}));
}

TEST(ParseCurrentSettings, PlainListingLeavesTheDnsBoxesAlone) {
  // Without /all there is no "DNS Servers" line; "DNS Suffix" is not one.
  // Any adapter counts, the dial-up one included.
  EXPECT_EQ(
      ParseCurrentSettings(FixtureLines("listing.txt"), Untouched),
      (TCurrentSettings{"192.168.1.23", "255.255.255.0", "192.168.1.254", "old dns1", "old dns2"}));
}

TEST(ParseCurrentSettings, LogWithoutLabelsChangesNothing) {
  EXPECT_EQ(ParseCurrentSettings(FixtureLines("no_adapters.txt"), Untouched), Untouched);
  EXPECT_EQ(ParseCurrentSettings({}, Untouched), Untouched);
}

TEST(ParseCurrentSettings, TakesTheValueFromTwoPastTheColon) {
  const struct {
    std::string Line;
    std::string Address;
  } cases[] = {
      {"        IP Address. . . . . . . . . . . . : 192.168.0.10", "192.168.0.10"},
      {"IP Address . . : 10.1.1.1   ", "10.1.1.1   "},
      {"IP Address . . :10.1.1.1", "0.1.1.1"},
      {"IP Address . . :", ""},
      {"IP Address . . : ", ""},
      {"IP Address . . :  ", " "},
      {"IP Address: 10.1.1.1 : 2", "10.1.1.1 : 2"},
      {"IP Address 10.1.1.1", "P Address 10.1.1.1"},
      {"Autoconfiguration IP Address. . : 169.254.7.9", "169.254.7.9"},
  };
  for (const auto& [line, address] : cases) {
    TCurrentSettings expected = Untouched;
    expected.Address = address;
    EXPECT_EQ(ParseCurrentSettings({line}, Untouched), expected) << line;
  }
}

TEST(ParseCurrentSettings, LabelsMatchWithLetterCaseAndEachSetsItsOwnBox) {
  const struct {
    std::string Line;
    TCurrentSettings Expected;
  } cases[] = {
      {"Ip Address. . : 1.1.1.1", Untouched},
      {"Subnet mask . : 255.0.0.0", Untouched},
      {"Default gateway : 1.1.1.1", Untouched},
      {"DNS servers . : 1.1.1.1", Untouched},
      {"Subnet Mask . : 255.0.0.0",
       {"old address", "255.0.0.0", "old gateway", "old dns1", "old dns2"}},
      {"Default Gateway . . :", {"old address", "old mask", "", "old dns1", "old dns2"}},
      {"Default Gateway . . : x", {"old address", "old mask", "x", "old dns1", "old dns2"}},
      // One line may carry more than one label.
      {"IP Address/Subnet Mask: 10.0.0.1/8",
       {"10.0.0.1/8", "10.0.0.1/8", "old gateway", "old dns1", "old dns2"}},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(ParseCurrentSettings({line}, Untouched), expected) << line;
  }
}

TEST(ParseCurrentSettings, AlternateServerStandsTwoLinesBelow) {
  const std::string dns = "        DNS Servers . . . . . . . . . . . : 10.0.0.2";
  const struct {
    Lines Log;
    std::string Dns2;
  } cases[] = {
      {{dns, "", "                    10.0.0.3   "}, "10.0.0.3"},
      {{dns, "", "\t9.9.9.9\t"}, "9.9.9.9"},
      {{dns, "", "0"}, "0"},
      {{dns, "", "   fe80::1"}, ""},
      {{dns, "", "        Primary WINS Server . . . : 10.0.0.9"}, ""},
      {{dns, "", "      "}, ""},
      {{dns, ""}, ""},
      // Lines ending in a single break put the second server one line below,
      // out of reach.
      {{dns, "                    10.0.0.3"}, ""},
      {{dns}, ""},
  };
  for (const auto& [log, dns2] : cases) {
    TCurrentSettings expected = Untouched;
    expected.Dns1 = "10.0.0.2";
    expected.Dns2 = dns2;
    EXPECT_EQ(ParseCurrentSettings(log, Untouched), expected) << testing::PrintToString(log);
  }
}

}  // namespace
}  // namespace zandel
