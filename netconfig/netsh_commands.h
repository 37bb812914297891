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
// An empty Gateway sends "gateway=none" and no metric: netsh takes an empty
// "gateway=" for a syntax error.
std::string StaticAddressCommand(std::string_view ConnectionName, std::string_view Address,
                                 std::string_view Mask, std::string_view Gateway);
std::string AutoDnsCommand(std::string_view ConnectionName);
// Asks how the connection keeps its settings; changes nothing.
std::string ShowConfigCommand(std::string_view ConnectionName);

// Whether the static DNS commands ask netsh not to check that the server
// answers ("validate=no"). Without it netsh waits for an unreachable server
// (offline, or behind a VPN not yet up) and then reports an error although
// it stored the server. Only the netsh of Windows 7 and later knows the key;
// an older one refuses the whole command.
enum class TDnsValidation { Checked, Skipped };

std::string FirstStaticDnsCommand(std::string_view ConnectionName, std::string_view Dns1,
                                  TDnsValidation Validation = TDnsValidation::Checked);
std::string SecondStaticDnsCommand(std::string_view ConnectionName, std::string_view Dns2,
                                   TDnsValidation Validation = TDnsValidation::Checked);

// True when Value holds a double quote or a control character (a line break
// among them): inside a command line it could end the quoted connection name
// or start arguments of its own, so netsh would do something else than asked.
// Bytes from 0x80 up are lead and trail bytes of the ANSI code page and are
// safe: no trail byte is a quote or a control character.
bool UnsafeCommandValue(std::string_view Value);

}  // namespace zandel
