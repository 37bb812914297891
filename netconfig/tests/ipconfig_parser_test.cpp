#include "netconfig/ipconfig_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netconfig/tests/ipconfig_fixtures.h"
#include "platform/codepage.h"

namespace zandel {
namespace {

using Lines = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TIpconfigLines FixtureLines(std::string_view Name) {
  return SplitIpconfigLines(test::IpconfigFixture(Name));
}

const TCurrentSettings Untouched{"old address", "old mask", "old gateway", "old dns1", "old dns2"};

// The five boxes in window order, so that a failure prints them.
Lines Boxes(const TCurrentSettings& Settings) {
  return {Settings.Address, Settings.Mask, Settings.Gateway, Settings.Dns1, Settings.Dns2};
}
const Lines Kept{"old address", "old mask", "old gateway", "old dns1", "old dns2"};
const Lines Empty{"", "", "", "", ""};

TEST(SplitIpconfigLines, BreaksAtEveryKindOfLineEnd) {
  const struct {
    std::string_view Text;
    TIpconfigLines Expected;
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
  const std::string text = description + "\r\r\n";
  EXPECT_THAT(SplitIpconfigLines(text), ElementsAre(description, ""));
}

// Each report with the connections it lists and what Get Current set shows
// for each chosen connection; the empty name and names the report does not
// list read the whole report, later adapters overwriting earlier ones, as
// before connections were told apart. Names are written as text and held in
// the code page of the Windows that printed the report, as the window holds
// them there.
TEST(IpconfigReports, ListAndSettingsOfEachChosenConnection) {
  struct TRead {
    std::u16string Chosen;
    Lines Boxes;
  };
  const struct {
    std::string_view Fixture;
    int CodePage;
    std::vector<std::u16string> List;
    std::vector<TRead> Reads;
  } cases[] = {
      // Windows XP, plain ipconfig. The dial-up adapter is no connection:
      // choosing it reads the whole report. The empty name chooses none,
      // though an adapter has it.
      {"listing.txt",
       1252,
       {u"Local Area Connection", u"", u"Wireless Network Connection 2"},
       {{u"", {"192.168.1.23", "255.255.255.0", "192.168.1.254", "old dns1", "old dns2"}},
        {u"Office Dial-up",
         {"192.168.1.23", "255.255.255.0", "192.168.1.254", "old dns1", "old dns2"}}}},
      // Windows XP, ipconfig /all.
      {"all_one.txt",
       1252,
       {u"Local Area Connection"},
       {{u"", {"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}},
        {u"Local Area Connection", {"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}}}},
      {"all_two.txt",
       1252,
       {u"Local Area Connection", u"Lab Network"},
       {{u"", {"192.168.50.2", "255.255.255.0", "", "192.168.50.1", ""}},
        {u"Local Area Connection",
         {"172.16.5.40", "255.255.0.0", "172.16.0.1", "172.16.0.10", "172.16.0.11"}},
        {u"Lab Network", {"192.168.50.2", "255.255.255.0", "", "192.168.50.1", ""}},
        {u"Local Area Connection 2", {"192.168.50.2", "255.255.255.0", "", "192.168.50.1", ""}}}},
      {"no_adapters.txt", 1252, {}, {{u"", Kept}, {u"Local Area Connection", Kept}}},
      // English Windows 10, ipconfig /all, lines ending CR LF: a dual-stack
      // Ethernet adapter, a disconnected one, Wi-Fi and a tunnel, whose
      // gateway "::" is the last one of the report.
      {"win10_all.txt",
       1252,
       {u"Ethernet", u"Ethernet 2", u"Wi-Fi"},
       {{u"Ethernet",
         {"192.168.1.20", "255.255.255.0", "192.168.1.1", "192.168.1.53", "192.168.1.54"}},
        {u"Ethernet 2", Empty},
        {u"Wi-Fi", {"10.20.30.40", "255.255.252.0", "10.20.28.1", "10.20.28.2", ""}},
        {u"", {"10.20.30.40", "255.255.252.0", "", "10.20.28.2", ""}},
        {u"Teredo Tunneling Pseudo-Interface",
         {"10.20.30.40", "255.255.252.0", "", "10.20.28.2", ""}},
        {u"ethernet", {"10.20.30.40", "255.255.252.0", "", "10.20.28.2", ""}}}},
      // English Windows 10, plain ipconfig, listing the second Ethernet
      // adapter before the first: each name chooses its own section only.
      {"win10_second_first.txt",
       1252,
       {u"Ethernet 2", u"Ethernet"},
       {{u"Ethernet", {"192.168.1.20", "255.255.255.0", "192.168.1.1", "", ""}},
        {u"Ethernet 2", {"192.168.56.1", "255.255.255.0", "", "", ""}}}},
      // Korean Windows 11, ipconfig /all, lines ending CR CR LF: Ethernet,
      // Wi-Fi, a virtual adapter without a gateway whose DNS servers are all
      // IPv6, an unknown adapter and a tunnel.
      {"korean_all.txt",
       949,
       {u"이더넷", u"Wi-Fi", u"VMware Network Adapter VMnet8", u"로컬 영역 연결"},
       {{u"이더넷",
         {"192.168.0.10", "255.255.255.0", "192.168.0.1", "168.126.63.1", "168.126.63.2"}},
        {u"Wi-Fi", {"192.168.35.20", "255.255.255.0", "192.168.35.1", "192.168.35.1", ""}},
        {u"VMware Network Adapter VMnet8", {"192.168.137.1", "255.255.255.0", "", "", ""}},
        {u"로컬 영역 연결", Empty},
        {u"", {"192.168.137.1", "255.255.255.0", "", "", ""}}}},
      // German Windows 10, ipconfig /all: a dual-stack gateway and DNS
      // server, the wireless adapter disconnected, a tunnel.
      {"german_all.txt",
       1252,
       {u"Ethernet", u"WLAN"},
       {{u"Ethernet", {"192.168.178.20", "255.255.255.0", "192.168.178.1", "192.168.178.1", ""}},
        {u"WLAN", Empty},
        {u"", {"192.168.178.20", "255.255.255.0", "192.168.178.1", "192.168.178.1", ""}}}},
      // Japanese Windows 11, ipconfig /all: the wireless adapters are headed
      // in English, one of them with a Japanese name.
      {"japanese_all.txt",
       932,
       {u"イーサネット", u"ローカル エリア接続* 1", u"Wi-Fi"},
       {{u"イーサネット",
         {"192.168.10.23", "255.255.255.0", "192.168.10.1", "192.168.10.1", "8.8.8.8"}},
        {u"ローカル エリア接続* 1", Empty},
        {u"Wi-Fi", {"192.168.11.5", "255.255.255.0", "192.168.11.1", "192.168.11.1", ""}},
        {u"", {"192.168.11.5", "255.255.255.0", "192.168.11.1", "192.168.11.1", ""}}}},
  };
  for (const auto& [fixture, codePage, list, reads] : cases) {
    SCOPED_TRACE(fixture);
    const TIpconfigLines lines = FixtureLines(fixture);
    Lines names;
    for (const std::u16string& name : list) {
      names.push_back(platform::FromUtf16(name, codePage));
    }
    EXPECT_EQ(ParseConnectionNames(lines), names);
    for (const auto& [chosen, boxes] : reads) {
      EXPECT_EQ(
          Boxes(ParseCurrentSettings(lines, platform::FromUtf16(chosen, codePage), Untouched)),
          boxes)
          << platform::FromUtf16(chosen, platform::Utf8CodePage);
    }
  }
}

TEST(ParseConnectionNames, TakesTheNameFromAHeaderOfAConnectionsKind) {
  const struct {
    std::string Line;
    Lines Expected;
  } cases[] = {
      {"Ethernet adapter Local Area Connection 3:", {"Local Area Connection 3"}},
      {"Ethernet adapter LAN:  ", {"LAN"}},
      {"Ethernet adapter :", {""}},
      {"Ethernet adapter:", {""}},
      {"Ethernet adapter Office: Second Floor:", {"Office"}},
      {"Ethernet adapter  LAN :", {" LAN "}},
      {"Wireless LAN adapter Wi-Fi:", {"Wi-Fi"}},
      {"Unknown adapter OpenVPN TAP-Windows6:", {"OpenVPN TAP-Windows6"}},
      {"Ethernet-Adapter Ethernet 2:", {"Ethernet 2"}},
      {"Drahtlos-LAN-Adapter WLAN:", {"WLAN"}},
      // A header stands at the left margin and ends with its colon.
      {"  Ethernet adapter LAN:", {}},
      {"Ethernet adapter LAN", {}},
      {"x: Ethernet adapter LAN:", {}},
      {"Ethernet adapterLAN:", {}},
      {"ethernet adapter LAN:", {}},
      {"Ethernet Adapter LAN:", {}},
      {"Tunnel adapter isatap.{5C1F2B7E-0D4A-4C2B-9E3F-6A7B8C9D0E1F}:", {}},
      {"Tunneladapter Teredo Tunneling Pseudo-Interface:", {}},
      {"PPP adapter Office VPN:", {}},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(ParseConnectionNames({line}), expected) << line;
  }
}

// One chosen adapter's section, its header left out: which lines set which
// box, and how a value is cut.
TEST(ParseCurrentSettings, ReadsEachSettingsIpv4Values) {
  const struct {
    Lines Section;
    Lines Expected;
  } cases[] = {
      {{"   IPv4 Address. . . . . : 10.1.1.1(Preferred) "}, {"10.1.1.1", "", "", "", ""}},
      {{"   Autoconfiguration IPv4 Address. . : 169.254.7.9(Preferred)"},
       {"169.254.7.9", "", "", "", ""}},
      {{"   IPv4 Address. . . . . : 10.1.1.1 (Tentative)"}, {"10.1.1.1", "", "", "", ""}},
      {{"   IPv4 Address. . . . . :10.1.1.1"}, {"10.1.1.1", "", "", "", ""}},
      {{"   IPv4 Address. . . . . : 0.0.0.0"}, {"0.0.0.0", "", "", "", ""}},
      {{"   IPv4 Address. . . . . : 256.1.1.1"}, Empty},
      {{"   IPv4 Address. . . . . : 10.1.1"}, Empty},
      {{"   IPv4 Address. . . . . : 10.1.1.1.5"}, Empty},
      {{"   IPv4 Address. . . . . : 1000.1.1.1"}, Empty},
      {{"   IPv4 Address. . . . . : 10.1.1.1x"}, Empty},
      {{"   IPv4 address. . . . . : 10.1.1.1"}, Empty},
      {{"IPv4 Address. . . . . . . : 10.1.1.1"}, Empty},
      {{"   Link-local IPv6 Address . . : fe80::1%3"}, Empty},
      {{"   Connection-specific DNS Suffix  . : 10.0.0.2"}, Empty},
      {{"   Subnetzmaske  . . . . : 255.0.0.0"}, {"", "255.0.0.0", "", "", ""}},
      // The first of a setting counts, so the mask stays the first address's.
      {{"   IPv4 Address. . . . . : 10.0.0.1", "   Subnet Mask . . . . . : 255.0.0.0",
        "   IPv4 Address. . . . . : 10.0.0.2", "   Subnet Mask . . . . . : 255.255.0.0"},
       {"10.0.0.1", "255.0.0.0", "", "", ""}},
      {{"   Default Gateway . . . :"}, Empty},
      {{"   Default Gateway . . . : fe80::1%12", "                           10.0.0.1"},
       {"", "", "10.0.0.1", "", ""}},
      {{"   Default Gateway . . . : fe80::1%12", "   DHCP Server . . . . . : 10.0.0.9"}, Empty},
      // The alternate server, with lines ending CR CR LF and CR LF.
      {{"   DNS Servers . . . . . : 10.0.0.2", "", "                           10.0.0.3", ""},
       {"", "", "", "10.0.0.2", "10.0.0.3"}},
      {{"   DNS Servers . . . . . : 10.0.0.2", "                           10.0.0.3"},
       {"", "", "", "10.0.0.2", "10.0.0.3"}},
      {{"   DNS Servers . . . . . : 2001:db8::1", "                           fe80::2",
        "                           10.0.0.3"},
       {"", "", "", "10.0.0.3", ""}},
      {{"   DNS Servers . . . . . : 10.0.0.2", "   Primary WINS Server . : 10.0.0.9"},
       {"", "", "", "10.0.0.2", ""}},
      // The section ends at the next header, a dial-up one included.
      {{"   Media State . . . . . : Media disconnected", "PPP adapter Dial-up:",
        "   IP Address. . . . . . : 10.64.3.7", "   Subnet Mask . . . . . : 255.255.255.255"},
       Empty},
  };
  for (const auto& [section, expected] : cases) {
    TIpconfigLines lines{"Ethernet adapter LAN:"};
    lines.insert(lines.end(), section.begin(), section.end());
    EXPECT_EQ(Boxes(ParseCurrentSettings(lines, "LAN", Untouched)), expected)
        << testing::PrintToString(section);
  }
}

// Without a chosen connection a setting still replaces its boxes only, and a
// report that names none changes nothing.
TEST(ParseCurrentSettings, WholeReportKeepsWhatNoSettingNames) {
  EXPECT_EQ(Boxes(ParseCurrentSettings({"   Subnet Mask . . . : 255.0.0.0"}, Untouched)),
            (Lines{"old address", "255.0.0.0", "old gateway", "old dns1", "old dns2"}));
  EXPECT_EQ(Boxes(ParseCurrentSettings({"   DNS Servers . . . : fe80::1"}, Untouched)),
            (Lines{"old address", "old mask", "old gateway", "", ""}));
  EXPECT_EQ(Boxes(ParseCurrentSettings({}, "LAN", Untouched)), Kept);
  // The last setting of a kind wins, also when it has no IPv4 value.
  EXPECT_EQ(Boxes(ParseCurrentSettings(
                {"   Subnet Mask . . . : 255.0.0.0", "   DNS Servers . . . : 10.0.0.1",
                 "                       10.0.0.2", "   Subnet Mask . . . : 255.255.0.0",
                 "   DNS Servers . . . : fe80::1"},
                Untouched)),
            (Lines{"old address", "255.255.0.0", "old gateway", "", ""}));
}

}  // namespace
}  // namespace zandel
