#pragma once
// The netsh command lines that apply a connection's IPv4 settings, built from
// the window's texts. Pure functions: no OS call, safe on any thread. Texts are
// ANSI. The connection name is quoted by the Windows rules; the other texts go
// into the lines unchanged, so the caller hands over only checked values
// (netconfig/ipv4/ipv4.h), and UnsafeCommandValue says which names must not
// go in.

#include <string>
#include <string_view>

namespace zandel {

std::string AutoAddressCommand(std::string_view ConnectionName);
std::string StaticAddressCommand(std::string_view ConnectionName, std::string_view Address,
                                 std::string_view Mask, std::string_view Gateway);
std::string AutoDnsCommand(std::string_view ConnectionName);
std::string FirstStaticDnsCommand(std::string_view ConnectionName, std::string_view Dns1);
std::string SecondStaticDnsCommand(std::string_view ConnectionName, std::string_view Dns2);

// True when Value holds a double quote or a control character (a line break
// among them): inside a command line it could end the quoted connection name
// or start arguments of its own, so netsh would do something else than asked.
// Bytes from 0x80 up are lead and trail bytes of the ANSI code page and are
// safe: no trail byte is a quote or a control character.
bool UnsafeCommandValue(std::string_view Value);

}  // namespace zandel
