#pragma once
// The netsh command lines our netsh understands, parsed from the arguments
// the caller's command line was split into. Pure: nothing here touches the
// machine, so every accepted and refused form is tested as a table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/netlink/ipv4.h"
#include "tools/netlink/rtnetlink.h"

namespace zandel::netsh {

using netlink::Ipv4;

// interface ip set address: DHCP, or one static address with an optional gateway.
struct SetAddressCommand {
  std::string Name;
  bool Dhcp = false;
  Ipv4 Address = 0;
  int PrefixLength = 0;
  std::optional<Ipv4> Gateway;
  std::uint32_t GatewayMetric = 0;
};

// interface ip set dns: DHCP, or the list replaced by one server (none clears it).
struct SetDnsCommand {
  std::string Name;
  bool Dhcp = false;
  std::optional<Ipv4> Server;
};

// interface ip add dns: one server put at a place in the list (1 = first,
// none = last).
struct AddDnsCommand {
  std::string Name;
  Ipv4 Server = 0;
  std::optional<int> Index;
};

// interface ip show config: how the connection keeps its settings now.
struct ShowConfigCommand {
  std::string Name;
};

using Command = std::variant<SetAddressCommand, SetDnsCommand, AddDnsCommand, ShowConfigCommand>;

// Raises NetshError with netsh's text for an unknown command, bad syntax, a
// missing parameter or a malformed value.
Command ParseCommand(const std::vector<std::string>& Arguments);

// The connection a name means: the interface of exactly that name, else the
// one whose name differs only in letter case, since Windows names
// connections without regard to case. Null when there is none or the case
// leaves a choice.
const netlink::Link* FindConnection(const std::vector<netlink::Link>& Links, std::string_view Name);

}  // namespace zandel::netsh
