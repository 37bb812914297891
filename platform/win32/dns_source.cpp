// The DNS half of what the system knows about a connection: where its
// servers come from, and whether its netsh checks them.

#include "platform/win32/system_functions.h"

#include <versionhelpers.h>

#include <cwchar>
#include <string>
#include <vector>

#include "platform/adapters.h"
#include "platform/codepage.h"

namespace zandel::platform {

namespace {

// The adapter's GUID ("{...}") of the connection named so, found with case
// ignored as netsh finds it; empty when there is none.
std::wstring AdapterGuid(std::string_view ConnectionName) {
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
    return {};
  }
  for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
       adapter = adapter->Next) {
    if (adapter->FriendlyName != nullptr && adapter->AdapterName != nullptr &&
        _wcsicmp(adapter->FriendlyName, name.c_str()) == 0) {
      // The GUID is ASCII.
      const std::string guid(adapter->AdapterName);
      return {guid.begin(), guid.end()};
    }
  }
  return {};
}

}  // namespace

DnsSource ConnectionDnsSource(std::string_view ConnectionName) {
  const std::wstring guid = AdapterGuid(ConnectionName);
  if (guid.empty()) {
    return DnsSource::Unknown;
  }
  const std::wstring key =
      L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\" + guid;
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"NameServer", RRF_RT_REG_SZ, nullptr, nullptr,
                   &bytes) != ERROR_SUCCESS) {
    return DnsSource::Unknown;
  }
  std::wstring servers(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(servers.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"NameServer", RRF_RT_REG_SZ, nullptr,
                   servers.data(), &bytes) != ERROR_SUCCESS) {
    return DnsSource::Unknown;
  }
  // Servers are listed with blanks or commas between them.
  return servers.find_first_not_of(std::wstring(L" ,\0", 3)) == std::wstring::npos
             ? DnsSource::Automatic
             : DnsSource::Static;
}

bool NetshValidatesDnsServers() {
  return IsWindows7OrGreater();
}

}  // namespace zandel::platform
