#pragma once
// What the system knows about its network connections and their current
// configuration. Texts are ANSI. Thread-safe.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::platform {

enum class DhcpState { Enabled, Disabled, Unknown };

// Whether the connection named ConnectionName (its friendly name, ANSI text)
// takes its IPv4 address by DHCP. Unknown when no such connection exists or
// the system cannot say; POSIX always says Unknown.
DhcpState ConnectionDhcpState(std::string_view ConnectionName);

// One connection's IPv4 settings in force, as dotted texts; empty where it
// has none.
struct AdapterSettings {
  std::string Name;  // the friendly name
  std::string Address;
  std::string Mask;
  std::string Gateway;
  std::string Dns1;
  std::string Dns2;

  bool operator==(const AdapterSettings&) const = default;
};

// The adapters a profile can be applied to (all but tunnels and loopback),
// in the system's order, each with its first IPv4 address and the mask of
// that address's prefix, its first IPv4 gateway and its first two IPv4 DNS
// servers; a disconnected adapter has none of them in force. An adapter
// whose name the ANSI code page cannot hold is left out, since no command
// line could name it. Nothing where the system keeps no such data (POSIX,
// where ipconfig's report is the source) or it cannot be read.
std::optional<std::vector<AdapterSettings>> ConnectionAdapters();

// Whether the system marks the IPv4 address Address (dotted) of the
// connection a duplicate: another machine on the network answered for it, so
// the connection does not use it (Windows' duplicate-address state of the
// unicast address). False where the system keeps no such mark (POSIX).
bool ConnectionAddressDuplicate(std::string_view ConnectionName, std::string_view Address);

// Whether two connection names name one connection, as the system's tools
// match them: case ignored on Windows, byte for byte on POSIX.
bool SameConnectionName(std::string_view A, std::string_view B);

// Whether the connection takes its DNS servers automatically: on Windows
// the interface's NameServer value in the registry is empty then (its
// static servers are listed there otherwise). Unknown when no such
// connection or value exists; POSIX always says Unknown.
enum class DnsSource { Automatic, Static, Unknown };
DnsSource ConnectionDnsSource(std::string_view ConnectionName);

// Whether the system's netsh checks that a static DNS server answers before
// it stores it, and takes "validate=no" to skip that (Windows 7 and later).
// Our own netsh on POSIX checks nothing, so there is nothing to skip.
bool NetshValidatesDnsServers();

}  // namespace zandel::platform
