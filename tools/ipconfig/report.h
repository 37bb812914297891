#pragma once
// What our ipconfig prints: the machine's IPv4 state in the classic Windows
// layout, which is what Zandel's reader parses. Pure: the state comes in as a
// small model, so the layout is tested without touching the machine.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/netlink/ipv4.h"

namespace zandel::ipconfig {

using netlink::Ipv4;

struct AdapterAddress {
  Ipv4 Address = 0;
  int PrefixLength = 0;
};

struct Adapter {
  std::string Name;
  std::vector<std::uint8_t> HardwareAddress;
  bool Carrier = false;
  std::vector<AdapterAddress> Addresses;
  std::vector<Ipv4> Gateways;  // best first
};

struct MachineState {
  std::string HostName;
  std::vector<Adapter> Adapters;  // the loopback already left out
  std::vector<Ipv4> DnsServers;   // the resolver's, shown for every adapter with an address
};

// Every line ends CR CR LF, as the Windows tool's redirected output does; the
// reader relies on it to find the alternate DNS server two lines below the first.
inline constexpr const char* LineEnd = "\r\r\n";

// The dotted label that puts the colon where the Windows tool puts it.
std::string Label(const std::string& Name);

std::string FormatReport(const MachineState& State, bool All);

}  // namespace zandel::ipconfig
