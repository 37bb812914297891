/*
 * Checks the report first as exact text and then by reading it back through the parser that has to
 * understand it. The layout and read-back tests start from one shared two-adapter state, while the
 * label and list tests build their own input. Expected texts are spelled out in full, line ends
 * included, so a change of padding, blank lines or line order shows up here.
 */
#include "tools/ipconfig/report.h"

#include <gtest/gtest.h>

#include "netconfig/ipconfig_parser.h"

namespace zandel::ipconfig {
namespace {

// Text must be a valid address, as the result is dereferenced unchecked.
Ipv4 Ip(const char* Text) {
  return *netlink::ParseIpv4(Text);
}

// One adapter for each main branch of the report: eth0 has a carrier and an address, while wlan0
// keeps the defaults, no carrier and no address, and so prints as disconnected. The hardware bytes
// 0x0a and 0xff show that the output pads to two digits and uses capitals.
MachineState TwoAdapters() {
  MachineState state;
  state.HostName = "desk";
  Adapter wired;
  wired.Name = "eth0";
  wired.HardwareAddress = {0x02, 0x00, 0x5e, 0x10, 0x0a, 0xff};
  wired.Carrier = true;
  wired.Addresses = {{Ip("192.168.0.10"), 24}};
  wired.Gateways = {Ip("192.168.0.1")};
  Adapter unplugged;
  unplugged.Name = "wlan0";
  state.Adapters = {wired, unplugged};
  state.DnsServers = {Ip("168.126.63.1"), Ip("168.126.63.2")};
  return state;
}

// The state holds a host name, a hardware address and servers, yet none may appear without All.
// The two blank lines before eth0 have separate sources: one closes the heading, the other opens
// the adapter's block.
TEST(FormatReport, PrintsTheClassicLayout) {
  EXPECT_EQ(FormatReport(TwoAdapters(), false),
            "\r\r\n"
            "Linux IP Configuration\r\r\n"
            "\r\r\n"
            "\r\r\n"
            "Ethernet adapter eth0:\r\r\n"
            "\r\r\n"
            "        Connection-specific DNS Suffix  . : \r\r\n"
            "        IP Address. . . . . . . . . . . . : 192.168.0.10\r\r\n"
            "        Subnet Mask . . . . . . . . . . . : 255.255.255.0\r\r\n"
            "        Default Gateway . . . . . . . . . : 192.168.0.1\r\r\n"
            "\r\r\n"
            "Ethernet adapter wlan0:\r\r\n"
            "\r\r\n"
            "        Media State . . . . . . . . . . . : Media disconnected\r\r\n");
}

// The host name now stands between those two blank lines. The second server has no label and is
// indented by 44 spaces, to the column where values start. The disconnected wlan0 shows its
// physical address label, empty as it has no bytes, but no servers.
TEST(FormatReport, AllAddsHostPhysicalAddressAndBothServers) {
  EXPECT_EQ(FormatReport(TwoAdapters(), true),
            "\r\r\n"
            "Linux IP Configuration\r\r\n"
            "\r\r\n"
            "        Host Name . . . . . . . . . . . . : desk\r\r\n"
            "\r\r\n"
            "Ethernet adapter eth0:\r\r\n"
            "\r\r\n"
            "        Connection-specific DNS Suffix  . : \r\r\n"
            "        Physical Address. . . . . . . . . : 02-00-5E-10-0A-FF\r\r\n"
            "        IP Address. . . . . . . . . . . . : 192.168.0.10\r\r\n"
            "        Subnet Mask . . . . . . . . . . . : 255.255.255.0\r\r\n"
            "        Default Gateway . . . . . . . . . : 192.168.0.1\r\r\n"
            "        DNS Servers . . . . . . . . . . . : 168.126.63.1\r\r\n"
            "                                            168.126.63.2\r\r\n"
            "\r\r\n"
            "Ethernet adapter wlan0:\r\r\n"
            "\r\r\n"
            "        Media State . . . . . . . . . . . : Media disconnected\r\r\n"
            "        Physical Address. . . . . . . . . : \r\r\n");
}

// "Host Name" with its indent is 17 characters long; padding fills it to 41, and " : " then puts
// the colon at index 42 and ends the label at 44. The DNS suffix label takes its own path to the
// same place: 38 characters plus a fixed ending of 6.
TEST(Label, PutsEveryColonInOneColumn) {
  for (const char* name :
       {"Host Name", "Connection-specific DNS Suffix", "Physical Address", "Media State",
        "IP Address", "Subnet Mask", "Default Gateway", "DNS Servers"}) {
    const std::string label = Label(name);
    EXPECT_EQ(label.find(':'), 42U) << name;
    EXPECT_EQ(label.size(), 44U) << name;
  }
}

// What matters in the end: Zandel's reader finds in our output exactly the
// state we print, through the parser's own line, label and position rules.
TEST(FormatReport, ReadsBackThroughZandelsParser) {
  MachineState state = TwoAdapters();
  // This adapter has a carrier but no address, so it prints neither address nor gateway lines. The
  // settings expected below are therefore those of eth0, the second adapter, and the name with
  // spaces must come back whole.
  state.Adapters.insert(state.Adapters.begin(),
                        Adapter{"Local Area Connection 2", {}, true, {}, {}});
  const std::string report = FormatReport(state, true);
  const auto lines = SplitIpconfigLines(report);
  EXPECT_EQ(ParseConnectionNames(lines),
            (std::vector<std::string>{"Local Area Connection 2", "eth0", "wlan0"}));
  // No "x" is expected back, so each of the five fields must differ from what was passed in.
  EXPECT_EQ(ParseCurrentSettings(lines, {"x", "x", "x", "x", "x"}),
            (TCurrentSettings{"192.168.0.10", "255.255.255.0", "192.168.0.1", "168.126.63.1",
                              "168.126.63.2"}));

  // One server clears the alternate box; no gateway clears the gateway box.
  state.DnsServers.pop_back();
  // Index 1 is eth0, moved up by the insertion above. Its gateway label is still printed, with
  // nothing after it.
  state.Adapters[1].Gateways.clear();
  const std::string changed = FormatReport(state, true);
  EXPECT_EQ(ParseCurrentSettings(SplitIpconfigLines(changed), {"x", "x", "x", "x", "x"}),
            (TCurrentSettings{"192.168.0.10", "255.255.255.0", "", "168.126.63.1", ""}));
}

TEST(FormatReport, ListsEveryAddressAndGatewayInOrder) {
  MachineState state;
  Adapter adapter;
  adapter.Name = "eth1";
  adapter.Carrier = true;
  adapter.Addresses = {{Ip("10.0.0.2"), 8}, {Ip("172.16.5.9"), 30}};
  adapter.Gateways = {Ip("10.0.0.1"), Ip("10.0.0.254")};
  state.Adapters = {adapter};
  const std::string text = FormatReport(state, false);
  EXPECT_NE(text.find("        IP Address. . . . . . . . . . . . : 10.0.0.2\r\r\n"
                      "        Subnet Mask . . . . . . . . . . . : 255.0.0.0\r\r\n"
                      "        IP Address. . . . . . . . . . . . : 172.16.5.9\r\r\n"
                      "        Subnet Mask . . . . . . . . . . . : 255.255.255.252\r\r\n"
                      "        Default Gateway . . . . . . . . . : 10.0.0.1\r\r\n"
                      "                                            10.0.0.254\r\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("DNS Servers"), std::string::npos);
}

}  // namespace
}  // namespace zandel::ipconfig
