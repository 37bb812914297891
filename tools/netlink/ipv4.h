#pragma once
// IPv4 addresses as our ipconfig and netsh read, print and compare them. Host
// byte order throughout, so masks and prefixes are plain shifts; the netlink
// calls convert at the socket.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandel::netlink {

using Ipv4 = std::uint32_t;

// Only the strict dotted quad: four decimal parts of one to three digits, each
// at most 255, nothing before or after. The shorthand forms inet_aton takes
// ("10.1", "0x0a.0.0.1", "010.0.0.1" as octal) are refused, since a user who
// types them into a profile means something else.
std::optional<Ipv4> ParseIpv4(std::string_view Text);
std::string FormatIpv4(Ipv4 Address);

// The prefix length of a contiguous mask; nullopt for "255.0.255.0" and the like.
std::optional<int> PrefixLength(Ipv4 Mask);
Ipv4 MaskOf(int PrefixLength);

}  // namespace zandel::netlink
