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
    EXPECT_EQ(SplitIpconfigLines(text), expected) << ::testing::PrintToString(std::string(text));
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
// before connections were told apart. Each report is stored in the code page
// its Windows prints it in (the OEM one for the languages beyond English,
// Korean, German and Japanese) and read three ways: as UTF-16 text, as ANSI
// text in that Windows's ANSI code page, and as UTF-8, the code page of a
// Windows set to use UTF-8, which reads as any other.
TEST(IpconfigReports, ListAndSettingsOfEachChosenConnection) {
  struct TRead {
    std::u16string Chosen;
    Lines Boxes;
  };
  const struct {
    std::string_view Fixture;
    int CodePage;
    int AnsiCodePage;
    std::vector<std::u16string> List;
    std::vector<TRead> Reads;
  } cases[] = {
      // Windows XP, plain ipconfig. The dial-up adapter is no connection:
      // choosing it reads the whole report. The empty name chooses none,
      // though an adapter has it.
      {"listing.txt",
       1252,
       1252,
       {u"Local Area Connection", u"", u"Wireless Network Connection 2"},
       {{u"", {"192.168.1.23", "255.255.255.0", "192.168.1.254", "old dns1", "old dns2"}},
        {u"Office Dial-up",
         {"192.168.1.23", "255.255.255.0", "192.168.1.254", "old dns1", "old dns2"}}}},
      // Windows XP, ipconfig /all.
      {"all_one.txt",
       1252,
       1252,
       {u"Local Area Connection"},
       {{u"", {"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}},
        {u"Local Area Connection", {"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}}}},
      {"all_two.txt",
       1252,
       1252,
       {u"Local Area Connection", u"Lab Network"},
       {{u"", {"192.168.50.2", "255.255.255.0", "", "192.168.50.1", ""}},
        {u"Local Area Connection",
         {"172.16.5.40", "255.255.0.0", "172.16.0.1", "172.16.0.10", "172.16.0.11"}},
        {u"Lab Network", {"192.168.50.2", "255.255.255.0", "", "192.168.50.1", ""}},
        {u"Local Area Connection 2", {"192.168.50.2", "255.255.255.0", "", "192.168.50.1", ""}}}},
      {"no_adapters.txt", 1252, 1252, {}, {{u"", Kept}, {u"Local Area Connection", Kept}}},
      // English Windows 10, ipconfig /all, lines ending CR LF: a dual-stack
      // Ethernet adapter, a disconnected one, Wi-Fi and a tunnel, whose
      // gateway "::" is the last one of the report.
      {"win10_all.txt",
       1252,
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
       1252,
       {u"Ethernet 2", u"Ethernet"},
       {{u"Ethernet", {"192.168.1.20", "255.255.255.0", "192.168.1.1", "", ""}},
        {u"Ethernet 2", {"192.168.56.1", "255.255.255.0", "", "", ""}}}},
      // Korean Windows 11, ipconfig /all, lines ending CR CR LF: Ethernet,
      // Wi-Fi, a virtual adapter without a gateway whose DNS servers are all
      // IPv6, an unknown adapter and a tunnel.
      {"korean_all.txt",
       949,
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
       1252,
       {u"Ethernet", u"WLAN"},
       {{u"Ethernet", {"192.168.178.20", "255.255.255.0", "192.168.178.1", "192.168.178.1", ""}},
        {u"WLAN", Empty},
        {u"", {"192.168.178.20", "255.255.255.0", "192.168.178.1", "192.168.178.1", ""}}}},
      // Japanese Windows 11, ipconfig /all: the wireless adapters are headed
      // in English, one of them with a Japanese name.
      {"japanese_all.txt",
       932,
       932,
       {u"イーサネット", u"ローカル エリア接続* 1", u"Wi-Fi"},
       {{u"イーサネット",
         {"192.168.10.23", "255.255.255.0", "192.168.10.1", "192.168.10.1", "8.8.8.8"}},
        {u"ローカル エリア接続* 1", Empty},
        {u"Wi-Fi", {"192.168.11.5", "255.255.255.0", "192.168.11.1", "192.168.11.1", ""}},
        {u"", {"192.168.11.5", "255.255.255.0", "192.168.11.1", "192.168.11.1", ""}}}},
      // French Windows 10: a blank before each header's colon, none after
      // the dots of some labels, two blanks in a dot leader, continuation
      // lines left of the values, IPv6 before the IPv4 gateway and servers,
      // an autoconfiguration address whose quote code page 850 lacks.
      {"french_all.txt",
       850,
       1252,
       {u"Ethernet", u"Wi-Fi", u"Connexion réseau Bluetooth"},
       {{u"Ethernet", {"192.168.1.34", "255.255.255.0", "192.168.1.1", "192.168.1.1", "8.8.8.8"}},
        {u"Wi-Fi", Empty},
        {u"Connexion réseau Bluetooth", {"169.254.12.34", "255.255.0.0", "", "", ""}},
        {u"", {"169.254.12.34", "255.255.0.0", "", "192.168.1.1", "8.8.8.8"}}}},
      // Spanish Windows 10, lines ending CR CR LF: a colon inside a label, a
      // label without dots, a tunnel.
      {"spanish_all.txt",
       850,
       1252,
       {u"Ethernet"},
       {{u"Ethernet", {"10.0.0.15", "255.255.255.0", "10.0.0.1", "10.0.0.1", "1.1.1.1"}},
        {u"", {"10.0.0.15", "255.255.255.0", "", "10.0.0.1", "1.1.1.1"}}}},
      // Italian Windows XP: labels indented 8 blanks, colons in different
      // columns, two blanks before one, a dial-up adapter.
      {"italian_xp.txt",
       850,
       1252,
       {u"Connessione alla rete locale (LAN)"},
       {{u"Connessione alla rete locale (LAN)",
         {"192.168.0.5", "255.255.255.0", "192.168.0.1", "192.168.0.1", "151.99.125.1"}},
        {u"Tiscali",
         {"10.64.1.2", "255.255.255.255", "10.64.1.2", "192.168.0.1", "151.99.125.1"}}}},
      // Portuguese (Brazil) Windows 10: a disconnected adapter, a value on the
      // line below its label, two blanks in a dot leader.
      {"portuguese_all.txt",
       850,
       1252,
       {u"Ethernet", u"Wi-Fi"},
       {{u"Ethernet", Empty},
        {u"Wi-Fi", {"192.168.0.110", "255.255.255.0", "192.168.0.1", "192.168.0.1", ""}}}},
      // Russian Windows 10: colons in three columns; the gateway's label and
      // the "preferred" state share their first word.
      {"russian_all.txt",
       866,
       1251,
       {u"Ethernet", u"Беспроводная сеть"},
       {{u"Ethernet", {"192.168.1.5", "255.255.255.0", "192.168.1.1", "192.168.1.1", "77.88.8.8"}},
        {u"Беспроводная сеть", Empty}}},
      // Russian Windows 7: English headers over Russian labels; DNS servers
      // IPv6 first, or IPv6 alone.
      {"russian_win7.txt",
       866,
       1251,
       {u"Подключение по локальной сети", u"Подключение по локальной сети 2"},
       {{u"Подключение по локальной сети",
         {"10.1.0.20", "255.255.0.0", "10.1.0.1", "10.1.0.2", "10.1.0.3"}},
        {u"Подключение по локальной сети 2", {"10.2.0.20", "255.255.255.0", "", "", ""}}}},
      // Simplified Chinese Windows 10: double-width characters, a trailing
      // blank after the state.
      {"chinese_simplified_all.txt",
       936,
       936,
       {u"以太网", u"WLAN"},
       {{u"以太网",
         {"192.168.3.8", "255.255.255.0", "192.168.3.1", "192.168.3.1", "114.114.114.114"}},
        {u"WLAN", {"10.8.0.12", "255.255.255.0", "", "", ""}}}},
      // Traditional Chinese Windows 10: no blank before some colons, a
      // tunnel.
      {"chinese_traditional_all.txt",
       950,
       950,
       {u"乙太網路"},
       {{u"乙太網路",
         {"192.168.1.100", "255.255.255.0", "192.168.1.254", "168.95.1.1", "168.95.192.1"}},
        {u"Teredo Tunneling Pseudo-Interface",
         {"10.10.10.10", "255.255.255.0", "", "168.95.1.1", "168.95.192.1"}}}},
      // Polish Windows XP: a label without dots, a dial-up adapter.
      {"polish_xp.txt",
       852,
       1250,
       {u"Połączenie lokalne"},
       {{u"Połączenie lokalne",
         {"192.168.2.3", "255.255.255.0", "192.168.2.1", "194.204.159.1", "194.204.152.34"}}}},
      // Dutch Windows XP: colons inside labels and none after a blank, the
      // description below its label, an IPv6 address named as the IPv4 one
      // and listed first, site-local DNS servers first.
      {"dutch_xp.txt",
       850,
       1252,
       {u"LAN-verbinding"},
       {{u"LAN-verbinding",
         {"192.168.1.66", "255.255.255.0", "192.168.1.254", "192.168.1.254", "195.121.1.34"}}}},
      // Dutch Windows 7: "Ethernet-adapter voor NAME:".
      {"dutch_win7.txt",
       850,
       1252,
       {u"LAN-verbinding"},
       {{u"LAN-verbinding",
         {"192.168.178.21", "255.255.255.0", "192.168.178.1", "192.168.178.1", ""}}}},
  };
  for (const auto& [fixture, codePage, ansiCodePage, list, reads] : cases) {
    SCOPED_TRACE(fixture);
    const std::u16string text = platform::ToUtf16(testing::IpconfigFixture(fixture), codePage);
    const TReportLines lines = SplitReportLines(text);
    EXPECT_EQ(ParseConnectionNames(lines), list);
    for (const auto& [chosen, boxes] : reads) {
      EXPECT_EQ(Boxes(ParseCurrentSettings(lines, chosen, Untouched)), boxes)
          << platform::FromUtf16(chosen, platform::Utf8CodePage);
    }
    for (const int ansi : {ansiCodePage, platform::Utf8CodePage}) {
      SCOPED_TRACE(ansi);
      const std::string ansiText = platform::FromUtf16(text, ansi);
      const TIpconfigLines ansiLines = SplitIpconfigLines(ansiText);
      Lines names;
      for (const std::u16string& name : list) {
        names.push_back(platform::FromUtf16(name, ansi));
      }
      EXPECT_EQ(ParseConnectionNames(ansiLines, ansi), names);
      for (const auto& [chosen, boxes] : reads) {
        EXPECT_EQ(Boxes(ParseCurrentSettings(ansiLines, platform::FromUtf16(chosen, ansi),
                                             Untouched, ansi)),
                  boxes);
      }
    }
  }
}

TEST(ParseConnectionNames, TakesTheNameFromAHeaderOfAConnectionsKind) {
  const struct {
    std::u16string Line;
    std::vector<std::u16string> Expected;
  } cases[] = {
      {u"Ethernet adapter Local Area Connection 3:", {u"Local Area Connection 3"}},
      {u"Ethernet adapter LAN:  ", {u"LAN"}},
      {u"Ethernet adapter :", {u""}},
      {u"Ethernet adapter:", {u""}},
      {u"Ethernet adapter Office: Second Floor:", {u"Office"}},
      {u"Ethernet adapter  LAN :", {u" LAN "}},
      {u"Wireless LAN adapter Wi-Fi:", {u"Wi-Fi"}},
      {u"Unknown adapter OpenVPN TAP-Windows6:", {u"OpenVPN TAP-Windows6"}},
      {u"Ethernet-Adapter Ethernet 2:", {u"Ethernet 2"}},
      {u"Drahtlos-LAN-Adapter WLAN:", {u"WLAN"}},
      {u"Carte Ethernet Ethernet 2 :", {u"Ethernet 2"}},
      {u"Carte réseau sans fil Wi-Fi :", {u"Wi-Fi"}},
      {u"Carte Ethernet Ethernet:", {u"Ethernet"}},
      {u"Scheda LAN wireless Wi-Fi:", {u"Wi-Fi"}},
      {u"Adaptador de Rede sem Fio Wi-Fi 2:", {u"Wi-Fi 2"}},
      {u"Адаптер беспроводной локальной сети Беспроводная сеть:", {u"Беспроводная сеть"}},
      {u"无线局域网适配器 WLAN:", {u"WLAN"}},
      {u"Ethernet-adapter voor LAN-verbinding 2:", {u"LAN-verbinding 2"}},
      {u"Ethernet-adapter LAN-verbinding 2:", {u"LAN-verbinding 2"}},
      // A header stands at the left margin and ends with its colon.
      {u"  Ethernet adapter LAN:", {}},
      {u"Ethernet adapter LAN", {}},
      {u"x: Ethernet adapter LAN:", {}},
      {u"Ethernet adapterLAN:", {}},
      {u"ethernet adapter LAN:", {}},
      {u"Ethernet Adapter LAN:", {}},
      {u"Tunnel adapter isatap.{5C1F2B7E-0D4A-4C2B-9E3F-6A7B8C9D0E1F}:", {}},
      {u"Tunneladapter Teredo Tunneling Pseudo-Interface:", {}},
      {u"PPP adapter Office VPN:", {}},
      {u"Adaptador de túnel Teredo Tunneling Pseudo-Interface:", {}},
      {u"Scheda PPP Tiscali:", {}},
      {u"Karta PPP Neostrada:", {}},
      {u"通道介面卡 isatap.{5C1F2B7E-0D4A-4C2B-9E3F-6A7B8C9D0E1F}:", {}},
      {u"Tunnel-adapter isatap.home:", {}},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(ParseConnectionNames(TReportLines{line}), expected)
        << platform::FromUtf16(line, platform::Utf8CodePage);
  }
}

// One chosen adapter's section, its header left out: which lines set which
// box, and how a value is cut.
TEST(ParseCurrentSettings, ReadsEachSettingsIpv4Values) {
  const struct {
    std::vector<std::u16string> Section;
    Lines Expected;
  } cases[] = {
      {{u"   IPv4 Address. . . . . : 10.1.1.1(Preferred) "}, {"10.1.1.1", "", "", "", ""}},
      {{u"   Autoconfiguration IPv4 Address. . : 169.254.7.9(Preferred)"},
       {"169.254.7.9", "", "", "", ""}},
      {{u"   IPv4 Address. . . . . : 10.1.1.1 (Tentative)"}, {"10.1.1.1", "", "", "", ""}},
      {{u"   IPv4 Address. . . . . :10.1.1.1"}, {"10.1.1.1", "", "", "", ""}},
      {{u"   IPv4 Address. . . . . : 0.0.0.0"}, {"0.0.0.0", "", "", "", ""}},
      {{u"   IPv4 Address. . . . . : 256.1.1.1"}, Empty},
      {{u"   IPv4 Address. . . . . : 10.1.1"}, Empty},
      {{u"   IPv4 Address. . . . . : 10.1.1.1.5"}, Empty},
      {{u"   IPv4 Address. . . . . : 1000.1.1.1"}, Empty},
      {{u"   IPv4 Address. . . . . : 10.1.1.1x"}, Empty},
      {{u"   IPv4 address. . . . . : 10.1.1.1"}, Empty},
      {{u"IPv4 Address. . . . . . . : 10.1.1.1"}, Empty},
      {{u"   Link-local IPv6 Address . . : fe80::1%3"}, Empty},
      {{u"   Connection-specific DNS Suffix  . : 10.0.0.2"}, Empty},
      {{u"   Subnetzmaske  . . . . : 255.0.0.0"}, {"", "255.0.0.0", "", "", ""}},
      // The colon right after the dots or the label, two blanks in the
      // leader, a double-width label, the state of other languages.
      {{u"   Adresse IPv4. . . . . . . .: 10.1.1.1(préféré)"}, {"10.1.1.1", "", "", "", ""}},
      {{u"   Serveurs DNS. . .  . . . : 10.0.0.2"}, {"", "", "", "10.0.0.2", ""}},
      {{u"   子網路遮罩 . . . . . .: 255.255.0.0"}, {"", "255.255.0.0", "", "", ""}},
      {{u"   IPv4 地址 . . . . . . : 10.1.1.1(首选) "}, {"10.1.1.1", "", "", "", ""}},
      {{u"   IPv4-адрес. . . . . . : 10.1.1.1(Основной)"}, {"10.1.1.1", "", "", "", ""}},
      // Labels that share words with the five, or hold colons of their own.
      {{u"   Knooppunttype: . . . . : 10.0.0.9"}, Empty},
      {{u"   DHCP ingeschakeld:. . . : 10.0.0.9"}, Empty},
      {{u"   Vínculo: dirección IPv6 local. . . : fe80::1%5"}, Empty},
      {{u"   Lista de búsqueda de sufijos DNS: 10.0.0.9"}, Empty},
      {{u"   Основной DNS-суффикс . . . : 10.0.0.9"}, Empty},
      {{u"   DNS-суффикс подключения . . : 10.0.0.9"}, Empty},
      {{u"   主 DNS 后缀 . . . . . : 10.0.0.9"}, Empty},
      {{u"   连接特定的 DNS 后缀 . . . : 10.0.0.9"}, Empty},
      {{u"   Verbindingsspec. DNS-achtervoegsel: 10.0.0.9"}, Empty},
      {{u"   Suffixe DNS propre à la connexion. . . : 10.0.0.9"}, Empty},
      {{u"   Adresse IPv6 de liaison locale. . .: fe80::1%12"}, Empty},
      // The first of a setting with an IPv4 value counts, so the mask stays
      // the first address's, and an IPv6 address named as an IPv4 one (XP)
      // is passed over.
      {{u"   IPv4 Address. . . . . : 10.0.0.1", u"   Subnet Mask . . . . . : 255.0.0.0",
        u"   IPv4 Address. . . . . : 10.0.0.2", u"   Subnet Mask . . . . . : 255.255.0.0"},
       {"10.0.0.1", "255.0.0.0", "", "", ""}},
      {{u"        IP-adres . . . . . : fe80::20c:29ff:fe12:3456%4",
        u"        IP-adres . . . . . : 192.168.1.66"},
       {"192.168.1.66", "", "", "", ""}},
      {{u"   Default Gateway . . . :"}, Empty},
      {{u"   Default Gateway . . . : fe80::1%12", u"                           10.0.0.1"},
       {"", "", "10.0.0.1", "", ""}},
      {{u"   Default Gateway . . . : fe80::1%12", u"   DHCP Server . . . . . : 10.0.0.9"}, Empty},
      // The alternate server, with lines ending CR CR LF and CR LF, and on a
      // line that starts left of the value.
      {{u"   DNS Servers . . . . . : 10.0.0.2", u"", u"                           10.0.0.3", u""},
       {"", "", "", "10.0.0.2", "10.0.0.3"}},
      {{u"   DNS Servers . . . . . : 10.0.0.2", u"                           10.0.0.3"},
       {"", "", "", "10.0.0.2", "10.0.0.3"}},
      {{u"   DNS Servers . . . . . : 10.0.0.2", u"          10.0.0.3"},
       {"", "", "", "10.0.0.2", "10.0.0.3"}},
      {{u"   DNS Servers . . . . . : 2001:db8::1", u"                           fe80::2",
        u"                           10.0.0.3"},
       {"", "", "", "10.0.0.3", ""}},
      {{u"   DNS Servers . . . . . : 10.0.0.2", u"   Primary WINS Server . : 10.0.0.9"},
       {"", "", "", "10.0.0.2", ""}},
      // The section ends at the next header, a dial-up one included.
      {{u"   Media State . . . . . : Media disconnected", u"PPP adapter Dial-up:",
        u"   IP Address. . . . . . : 10.64.3.7", u"   Subnet Mask . . . . . : 255.255.255.255"},
       Empty},
  };
  for (const auto& [section, expected] : cases) {
    TReportLines lines{u"Ethernet adapter LAN:"};
    lines.insert(lines.end(), section.begin(), section.end());
    EXPECT_EQ(Boxes(ParseCurrentSettings(lines, u"LAN", Untouched)), expected)
        << platform::FromUtf16(section.front(), platform::Utf8CodePage);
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
