#include "platform/adapters.h"

namespace zandel::platform {

// Our Linux netsh carries out a DHCP request whatever the connection uses now,
// so there is nothing to ask before it.
DhcpState ConnectionDhcpState(std::string_view ConnectionName) {
  (void)ConnectionName;
  return DhcpState::Unknown;
}

// Our Linux ipconfig prints what the kernel has; its report is read instead.
std::optional<std::vector<AdapterSettings>> ConnectionAdapters() {
  return std::nullopt;
}

// Linux names its links byte for byte.
bool SameConnectionName(std::string_view A, std::string_view B) {
  return A == B;
}

// Our Linux netsh sets automatic DNS whatever the connection has now.
DnsSource ConnectionDnsSource(std::string_view ConnectionName) {
  (void)ConnectionName;
  return DnsSource::Unknown;
}

bool NetshValidatesDnsServers() {
  return false;
}

bool ConnectionAddressDuplicate(std::string_view /*ConnectionName*/, std::string_view /*Address*/) {
  return false;
}

}  // namespace zandel::platform
