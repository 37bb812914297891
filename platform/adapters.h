#pragma once
// What the system knows about a network connection's current configuration.
// Thread-safe.

#include <string_view>

namespace zandel::platform {

enum class DhcpState { Enabled, Disabled, Unknown };

// Whether the connection named ConnectionName (its friendly name, ANSI text)
// takes its IPv4 address by DHCP. Unknown when no such connection exists or
// the system cannot say; POSIX always says Unknown.
DhcpState ConnectionDhcpState(std::string_view ConnectionName);

}  // namespace zandel::platform
