#pragma once
// The machine's DHCP client (dhclient, dhcpcd or udhcpc), run by us for one
// interface of a link nobody else manages. Each client we start has its pid
// and lease files in the runtime folder of the current network namespace
// (state_files.h). dhclient runs our netsh as its script, so the lease's
// address, gateway and DNS servers reach the link the way our netsh sets
// them, and every other link's DNS servers stay.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::netsh {

// The environment variable dhclient sets for its script when our netsh is it.
inline constexpr const char* ScriptMarker = "ZANDEL_NETSH_DHCLIENT_SCRIPT";

struct StartedClient {
  std::string Program;  // its file name, for messages
  pid_t Pid = 0;
};

// The file name of our client for the interface, when one runs.
std::optional<std::string> RunningDhcpClient(const std::string& Interface);

// Started directly in a session of its own, its output discarded, so that it
// outlives us and holds no pipe of our caller open.
StartedClient StartDhcpClient(const std::string& Interface);

// Ends our client for the interface, if one runs, and removes its files and
// its lease record.
void StopDhcpClient(const std::string& Interface);

// Ends the DHCP clients for the interface that others started (a system
// client of ifupdown, or one started by hand), which would put their lease
// back beside a static address. Returns how many were ended.
int StopOtherDhcpClients(const std::string& Interface);

// The lease our client holds: its DNS servers, empty when it gave none;
// nullopt when there is no lease (no client of ours, none yet, or a client
// whose script keeps the lease to itself).
std::optional<std::vector<std::string>> LeaseDnsServers(const std::string& Interface);

// Called by dhclient through our netsh: carries out the script's Reason
// ("BOUND", "RENEW", "EXPIRE", ...) for the variables dhclient set.
// Returns the script's exit code.
int RunDhclientScript();

}  // namespace zandel::netsh
