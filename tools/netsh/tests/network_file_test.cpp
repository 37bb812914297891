#include "tools/netsh/network_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace zandel::netsh {
namespace {

netlink::Ipv4 Ip(const char* Text) {
  return *netlink::ParseIpv4(Text);
}

NetworkSettings Static() {
  NetworkSettings settings;
  settings.Address = Ip("10.77.0.2");
  settings.PrefixLength = 24;
  settings.Gateway = Ip("10.77.0.1");
  settings.GatewayMetric = 5;
  settings.DnsFromDhcp = false;
  settings.Dns = {Ip("10.77.0.53"), Ip("10.77.0.54")};
  return settings;
}

// The text networkd reads: a static address with its route on the link, or
// DHCP; the servers' source kept in both.
TEST(NetworkFile, IsTheTextNetworkdReads) {
  EXPECT_EQ(NetworkFileName("zlan0"), "00-zandel-zlan0.network");
  EXPECT_EQ(NetworkFileText("zlan0", Static()),
            "# Kept by Zandel's netsh for zlan0; replaced whole at each change.\n"
            "[Match]\nName=zlan0\n\n"
            "[Network]\nDHCP=no\nAddress=10.77.0.2/24\nDNS=10.77.0.53\nDNS=10.77.0.54\n\n"
            "[Route]\nGateway=10.77.0.1\nGatewayOnLink=yes\nMetric=5\n\n"
            "[DHCPv4]\nUseDNS=no\n");
  NetworkSettings dhcp;
  dhcp.Dhcp = true;
  EXPECT_EQ(NetworkFileText("zlan0", dhcp),
            "# Kept by Zandel's netsh for zlan0; replaced whole at each change.\n"
            "[Match]\nName=zlan0\n\n[Network]\nDHCP=ipv4\n\n[DHCPv4]\nUseDNS=yes\n");
}

TEST(NetworkFile, ReadsBackWhatItWroteAndOnlyThat) {
  NetworkSettings dhcp;
  dhcp.Dhcp = true;
  NetworkSettings noGateway = Static();
  noGateway.Gateway.reset();
  noGateway.GatewayMetric = 0;
  noGateway.Dns.clear();
  for (const NetworkSettings& settings : std::vector<NetworkSettings>{Static(), dhcp, noGateway}) {
    EXPECT_EQ(ParseNetworkFile(NetworkFileText("zlan0", settings)), settings)
        << NetworkFileText("zlan0", settings);
  }
  // The machine's own file for the link is not ours to read as our settings.
  EXPECT_EQ(ParseNetworkFile("[Match]\nName=zlan0\n\n[Network]\nDHCP=ipv4\n"), std::nullopt);
}

}  // namespace
}  // namespace zandel::netsh
