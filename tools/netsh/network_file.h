#pragma once
// The systemd-networkd ".network" file our netsh keeps for one link: its
// IPv4 settings and DNS servers, and nothing else, so it is written whole and
// read back. Pure: the backend does the file access.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/netlink/ipv4.h"

namespace zandel::netsh {

struct NetworkSettings {
  bool Dhcp = false;
  netlink::Ipv4 Address = 0;
  int PrefixLength = 0;
  std::optional<netlink::Ipv4> Gateway;
  std::uint32_t GatewayMetric = 0;  // 0: networkd's own
  bool DnsFromDhcp = true;
  std::vector<netlink::Ipv4> Dns;

  bool operator==(const NetworkSettings&) const = default;
};

// "00-zandel-IFACE.network": sorted before the machine's own files, so it is
// the one networkd takes for the link.
std::string NetworkFileName(const std::string& Interface);

std::string NetworkFileText(const std::string& Interface, const NetworkSettings& Settings);

// nullopt for a file we did not write.
std::optional<NetworkSettings> ParseNetworkFile(const std::string& Text);

}  // namespace zandel::netsh
