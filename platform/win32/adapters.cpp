#include "platform/adapters.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/win32/system_functions.h"

#include <versionhelpers.h>

namespace zandel::platform {

namespace {

// The system's adapter list, read with Flags; empty when it has no adapter,
// nothing when it cannot be read.
std::optional<std::vector<unsigned char>> AdapterList(ULONG Family, ULONG Flags) {
  ULONG size = 16 * 1024;
  std::vector<unsigned char> buffer;
  ULONG status = ERROR_BUFFER_OVERFLOW;
  // The list can grow between the two calls; a few tries are enough.
  for (int attempt = 0; attempt < 3 && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.resize(size);
    status = SystemGetAdaptersAddresses(
        Family, Flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (status == ERROR_NO_DATA) {
    buffer.clear();
  } else if (status != NO_ERROR) {
    return std::nullopt;
  }
  return buffer;
}

const IP_ADAPTER_ADDRESSES* FirstAdapter(const std::vector<unsigned char>& List) {
  return List.empty() ? nullptr : reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(List.data());
}

// netsh finds connections with case ignored, as the file system does.
bool SameName(std::u16string_view A, const wchar_t* B) {
  const std::wstring_view b(B);
  return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(A.data()),
                              static_cast<int>(A.size()), b.data(), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

std::string DottedText(std::uint32_t HostOrder) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    text.append(text.empty() ? "" : ".").append(std::to_string((HostOrder >> shift) & 0xFF));
  }
  return text;
}

// The IPv4 address of a socket address, or nothing for another family.
std::optional<std::uint32_t> Ipv4Of(const SOCKET_ADDRESS& Address) {
  if (Address.lpSockaddr == nullptr || Address.lpSockaddr->sa_family != AF_INET) {
    return std::nullopt;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(
      &reinterpret_cast<const sockaddr_in*>(Address.lpSockaddr)->sin_addr);
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::string MaskOf(unsigned PrefixLength) {
  const std::uint32_t mask =
      PrefixLength == 0 ? 0 : ~std::uint32_t{0} << (32 - std::min(PrefixLength, 32U));
  return DottedText(mask);
}

// The first IPv4 addresses of a list of any of the system's address kinds,
// at most Count of them.
template <typename TEntry>
std::vector<std::string> Ipv4Texts(const TEntry* First, std::size_t Count) {
  std::vector<std::string> texts;
  for (const TEntry* entry = First; entry != nullptr && texts.size() < Count; entry = entry->Next) {
    if (const auto address = Ipv4Of(entry->Address)) {
      texts.push_back(DottedText(*address));
    }
  }
  return texts;
}

void ReadSettings(const IP_ADAPTER_ADDRESSES& Adapter, AdapterSettings& Settings) {
  // ipconfig shows nothing but "Media disconnected" for such an adapter:
  // what it keeps is not in force.
  if (Adapter.OperStatus != IfOperStatusUp) {
    return;
  }
  for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = Adapter.FirstUnicastAddress; unicast != nullptr;
       unicast = unicast->Next) {
    if (const auto address = Ipv4Of(unicast->Address)) {
      Settings.Address = DottedText(*address);
      Settings.Mask = MaskOf(unicast->OnLinkPrefixLength);
      break;
    }
  }
  const std::vector<std::string> gateways = Ipv4Texts(Adapter.FirstGatewayAddress, 1);
  if (!gateways.empty()) {
    Settings.Gateway = gateways[0];
  }
  const std::vector<std::string> servers = Ipv4Texts(Adapter.FirstDnsServerAddress, 2);
  if (!servers.empty()) {
    Settings.Dns1 = servers[0];
  }
  if (servers.size() > 1) {
    Settings.Dns2 = servers[1];
  }
}

// The friendly name as ANSI text, or nothing when the code page cannot hold it.
std::optional<std::string> AnsiName(const wchar_t* FriendlyName) {
  const std::u16string wide(reinterpret_cast<const char16_t*>(FriendlyName));
  std::string name = Utf16ToAnsi(wide);
  if (AnsiToUtf16(name) != wide) {
    return std::nullopt;
  }
  return name;
}

}  // namespace

DhcpState ConnectionDhcpState(std::string_view ConnectionName) {
  const std::u16string name = AnsiToUtf16(ConnectionName);
  const std::optional<std::vector<unsigned char>> list =
      AdapterList(AF_INET, GAA_FLAG_SKIP_UNICAST | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                               GAA_FLAG_SKIP_DNS_SERVER);
  if (!list) {
    return DhcpState::Unknown;
  }
  for (const auto* adapter = FirstAdapter(*list); adapter != nullptr; adapter = adapter->Next) {
    if (adapter->FriendlyName != nullptr && SameName(name, adapter->FriendlyName)) {
      return (adapter->Flags & IP_ADAPTER_DHCP_ENABLED) != 0 ? DhcpState::Enabled
                                                             : DhcpState::Disabled;
    }
  }
  return DhcpState::Unknown;
}

std::optional<std::vector<AdapterSettings>> ConnectionAdapters() {
  // Every family: an adapter keeps its place in the list whatever it runs.
  const std::optional<std::vector<unsigned char>> list = AdapterList(
      AF_UNSPEC, GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST);
  if (!list) {
    return std::nullopt;
  }
  std::vector<AdapterSettings> adapters;
  for (const auto* adapter = FirstAdapter(*list); adapter != nullptr; adapter = adapter->Next) {
    if (adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK || adapter->IfType == IF_TYPE_TUNNEL ||
        adapter->FriendlyName == nullptr) {
      continue;
    }
    std::optional<std::string> name = AnsiName(adapter->FriendlyName);
    if (!name) {
      continue;
    }
    AdapterSettings settings;
    settings.Name = std::move(*name);
    ReadSettings(*adapter, settings);
    adapters.push_back(std::move(settings));
  }
  return adapters;
}

bool ConnectionAddressDuplicate(std::string_view ConnectionName, std::string_view Address) {
  const std::u16string name = AnsiToUtf16(ConnectionName);
  const std::optional<std::vector<unsigned char>> list = AdapterList(
      AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER);
  if (!list) {
    return false;
  }
  for (const auto* adapter = FirstAdapter(*list); adapter != nullptr; adapter = adapter->Next) {
    if (adapter->FriendlyName == nullptr || !SameName(name, adapter->FriendlyName)) {
      continue;
    }
    for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress;
         unicast != nullptr; unicast = unicast->Next) {
      const auto address = Ipv4Of(unicast->Address);
      if (address && DottedText(*address) == Address && unicast->DadState == IpDadStateDuplicate) {
        return true;
      }
    }
    return false;
  }
  return false;
}

bool SameConnectionName(std::string_view A, std::string_view B) {
  const std::u16string b = AnsiToUtf16(B);
  return SameName(AnsiToUtf16(A), reinterpret_cast<const wchar_t*>(b.c_str()));
}

namespace {

// The adapter's GUID ("{...}") of the connection named so; empty when there
// is none.
std::wstring AdapterGuid(std::string_view ConnectionName) {
  const std::u16string name = AnsiToUtf16(ConnectionName);
  const std::optional<std::vector<unsigned char>> list =
      AdapterList(AF_INET, GAA_FLAG_SKIP_UNICAST | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                               GAA_FLAG_SKIP_DNS_SERVER);
  if (!list) {
    return {};
  }
  for (const auto* adapter = FirstAdapter(*list); adapter != nullptr; adapter = adapter->Next) {
    if (adapter->FriendlyName != nullptr && adapter->AdapterName != nullptr &&
        SameName(name, adapter->FriendlyName)) {
      // The GUID is ASCII.
      const std::string guid(adapter->AdapterName);
      return {guid.begin(), guid.end()};
    }
  }
  return {};
}

}  // namespace

// The interface's NameServer value lists its static servers; it is empty
// while they come from DHCP.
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
