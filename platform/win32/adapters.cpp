#include "platform/adapters.h"

#include <cwchar>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/win32/system_functions.h"

namespace zandel::platform {

DhcpState ConnectionDhcpState(std::string_view ConnectionName) {
  const std::u16string name16 = AnsiToUtf16(ConnectionName);
  const std::wstring name(name16.begin(), name16.end());
  const ULONG flags = GAA_FLAG_SKIP_UNICAST | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                      GAA_FLAG_SKIP_DNS_SERVER;
  ULONG size = 16 * 1024;
  std::vector<unsigned char> buffer;
  ULONG status = ERROR_BUFFER_OVERFLOW;
  // The list can grow between the two calls; a few tries are enough.
  for (int attempt = 0; attempt < 3 && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.resize(size);
    status = SystemGetAdaptersAddresses(
        AF_INET, flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (status != NO_ERROR) {
    return DhcpState::Unknown;
  }
  for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
       adapter = adapter->Next) {
    // netsh finds connections with case ignored, so the same one is asked about.
    if (adapter->FriendlyName != nullptr && _wcsicmp(adapter->FriendlyName, name.c_str()) == 0) {
      return (adapter->Flags & IP_ADAPTER_DHCP_ENABLED) != 0 ? DhcpState::Enabled
                                                             : DhcpState::Disabled;
    }
  }
  return DhcpState::Unknown;
}

}  // namespace zandel::platform
