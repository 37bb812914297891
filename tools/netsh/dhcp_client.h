#pragma once
// The machine's DHCP client (dhclient, dhcpcd or udhcpc), run by us for one
// interface. Each client we start has its pid and lease files in a runtime
// folder of the current network namespace, so interfaces of the same name in
// two namespaces never share them.

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/netlink/ipv4.h"

namespace zandel::netsh {

struct StartedClient {
  std::string Program;  // its file name, for messages
  pid_t Pid = 0;
};

// Our client for the interface, when one runs.
bool DhcpClientRunning(const std::string& Interface);

// Started directly in a session of its own, its output discarded, so that it
// outlives us and holds no pipe of our caller open.
StartedClient StartDhcpClient(const std::string& Interface);

// Whether the client is running a script of its own (the one that sets the
// address and the resolver file after a lease), so a caller can wait for it.
bool DhcpClientBusy(pid_t Pid);

// Ends our client for the interface, if one runs, and removes its files.
void StopDhcpClient(const std::string& Interface);

// The DNS servers of the lease our client holds: nullopt when no client of
// ours runs or its lease cannot be read (dhcpcd and udhcpc keep theirs to
// themselves and write the resolver file through their own scripts).
std::optional<std::vector<std::string>> LeaseDnsServers(const std::string& Interface);

// The servers of the last "option domain-name-servers" of a dhclient lease file.
std::vector<std::string> DnsServersOfLeases(std::string_view Text);

}  // namespace zandel::netsh
