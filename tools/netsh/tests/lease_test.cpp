/*
 * Checks that DnsServersOfLeases takes the name servers from the last lease block in the text, in
 * the order listed.
 */
#include <gtest/gtest.h>

#include "tools/netsh/dhcp_client.h"

namespace zandel::netsh {
namespace {

TEST(DnsServersOfLeases, ReadsTheLastLease) {
  // The blocks name different servers, so reading the first or joining both would fail. The last
  // list mixes "," and ", " as separators.
  const std::string leases =
      "lease {\n"
      "  interface \"veth0\";\n"
      "  fixed-address 10.77.0.51;\n"
      "  option domain-name-servers 10.77.0.9;\n"
      "}\n"
      "lease {\n"
      "  interface \"veth0\";\n"
      "  fixed-address 10.77.0.52;\n"
      "  option routers 10.77.0.1;\n"
      "  option domain-name-servers 10.77.0.53,10.77.0.54, 10.77.0.55;\n"
      "  renew 1 2026/12/21 09:00:00;\n"
      "}\n";
  EXPECT_EQ(DnsServersOfLeases(leases),
            (std::vector<std::string>{"10.77.0.53", "10.77.0.54", "10.77.0.55"}));
  // A lease without the servers option gives an empty list, as does empty text.
  EXPECT_TRUE(DnsServersOfLeases("lease {\n  option routers 10.0.0.1;\n}\n").empty());
  EXPECT_TRUE(DnsServersOfLeases("").empty());
}

}  // namespace
}  // namespace zandel::netsh
