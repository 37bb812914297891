#include "platform/adapters.h"

namespace zandel::platform {

// Our Linux netsh carries out a DHCP request whatever the connection uses now,
// so there is nothing to ask before it.
DhcpState ConnectionDhcpState(std::string_view ConnectionName) {
  (void)ConnectionName;
  return DhcpState::Unknown;
}

}  // namespace zandel::platform
