#pragma once
// The module that holds everything of netsh that talks over the D-Bus system
// bus (systemd-networkd, systemd-resolved, whether NetworkManager runs), and
// with it GLib and GIO: they take a millisecond and more to load at every
// start, so netsh loads the module only when a system bus may be there and
// leaves it loaded until it ends. The module takes what it needs of netsh
// (its messages, its errors, its files) from the program itself.

#include <memory>

#include "tools/netlink/rtnetlink.h"
#include "tools/netsh/backend.h"
#include "tools/netsh/dns_records.h"

namespace zandel::netsh {

// What the module does for netsh.
struct BusCalls {
  // Whether the bus can be reached at all.
  bool (*Reachable)();
  // Whether some program holds the bus name; raises NetshError when the bus
  // cannot be reached.
  bool (*HasOwner)(const char* Name);
  // The systemd-networkd backend when networkd configures the link, else null.
  std::unique_ptr<Backend> (*Networkd)(const netlink::Link& Link, const Environment& Where);
  // systemd-resolved's servers for the link; raises NetshError when it refuses.
  void (*SetResolvedServers)(const netlink::Link& Link, const ServerList& Servers);
};

// The module's calls, null when no system bus can be there (no address in
// the environment, no socket at the usual place): then nothing needs it.
// Raises NetshError when the module cannot be loaded.
const BusCalls* SystemBusCalls();

// The same, raising NetshError as the bus itself would when there is none.
const BusCalls& RequireSystemBus();

// In the module (bus_calls.cpp, networkd_backend.cpp).
std::unique_ptr<Backend> NetworkdOnBus(const netlink::Link& Link, const Environment& Where);

}  // namespace zandel::netsh

// The module's own file, beside the netsh program.
inline constexpr const char* BusModuleFile = "netsh-bus.so";

extern "C" const zandel::netsh::BusCalls* ZandelNetshBusCalls();
