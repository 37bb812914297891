/*
 * Tests the checks that run before a command changes something. CheckValues is fed through
 * ParseCommand with static addresses at the edges of their subnets, and CheckConnection with
 * hand-built links of several hardware types. Both helpers turn a thrown NetshError into its text
 * and a pass into "", so one comparison covers acceptance and the exact message.
 */
#include "tools/netsh/checks.h"

#include <gtest/gtest.h>
#include <net/if_arp.h>

#include <string>
#include <vector>

#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

// What the checks say about a static address command, "" when they pass.
std::string ValuesError(const std::string& Address, const std::string& Mask,
                        const std::string& Gateway) {
  try {
    // The command goes through the real parser, so a refusal by ParseCommand would come back as
    // text here too. An empty Gateway gives "gateway=", which the parser takes as no gateway.
    CheckValues(ParseCommand({"int", "ip", "set", "address", "name=eth0", "source=static",
                              "addr=" + Address, "mask=" + Mask, "gateway=" + Gateway}));
  } catch (const NetshError& error) {
    return error.what();
  }
  return "";
}

// Covers both ends of a subnet for the address and for the gateway, with hosts right beside them
// that have to pass.
TEST(CheckValues, RefusesTheSubnetsOwnAddressesAndTakesEveryHost) {
  struct Case {
    const char* Address;
    const char* Mask;
    const char* Gateway;
    std::string Error;
  };
  const std::vector<Case> cases{
      {"10.9.0.5", "255.255.255.0", "10.9.0.1", ""},
      {"10.9.0.1", "255.255.255.0", "10.9.0.254", ""},
      {"10.9.0.255", "255.255.255.0", "10.9.0.1",
       "The address 10.9.0.255 is the broadcast address of the subnet 10.9.0.0/24 and cannot be "
       "used as a connection's address."},
      {"10.9.0.0", "255.255.255.0", "",
       "The address 10.9.0.0 is the network address of the "
       "subnet 10.9.0.0/24 and cannot be used as a connection's "
       "address."},
      // Not a multiple of eight: the host bits start inside a byte.
      {"172.16.8.255", "255.255.248.0", "", ""},
      {"172.16.15.255", "255.255.248.0", "",
       "The address 172.16.15.255 is the broadcast address of the subnet 172.16.8.0/21 and "
       "cannot be used as a connection's address."},
      {"10.9.0.5", "255.255.255.0", "10.9.0.255",
       "The gateway 10.9.0.255 is the broadcast address of the subnet 10.9.0.0/24 and cannot be "
       "used as a gateway."},
      {"10.9.0.5", "255.255.255.0", "10.9.0.0",
       "The gateway 10.9.0.0 is the network address of the subnet 10.9.0.0/24 and cannot be "
       "used as a gateway."},
      // A gateway outside the subnet is reached on the link, whatever its last byte.
      {"10.9.0.5", "255.255.255.0", "10.8.0.255", ""},
      // A /31 has no network or broadcast address (RFC 3021), a /32 only its one host.
      {"10.9.0.0", "255.255.255.254", "10.9.0.1", ""},
      {"10.9.0.255", "255.255.255.255", "", ""},
      {"10.9.0.3", "255.255.255.252", "",
       "The address 10.9.0.3 is the broadcast address of the subnet 10.9.0.0/30 and cannot be "
       "used as a connection's address."},
  };
  for (const Case& c : cases) {
    // The inputs are printed on a mismatch, since the loop would otherwise not show which row
    // failed.
    EXPECT_EQ(ValuesError(c.Address, c.Mask, c.Gateway), c.Error)
        << c.Address << " " << c.Mask << " " << c.Gateway;
  }
  // DHCP and the DNS commands carry no address to check.
  EXPECT_NO_THROW(CheckValues(ParseCommand({"int", "ip", "set", "address", "eth0", "dhcp"})));
  EXPECT_NO_THROW(
      CheckValues(ParseCommand({"int", "ip", "set", "dns", "eth0", "static", "10.9.0.255"})));
}

// Ethernet passes, loopback gets a message of its own, and the other types share one.
TEST(CheckConnection, TakesEthernetLikeLinksOnly) {
  const auto errorFor = [](const char* Name, unsigned Type, bool Loopback) -> std::string {
    // Name, Type and Loopback are the fields this test varies. The rest of the link keeps its
    // defaults.
    netlink::Link link;
    link.Name = Name;
    link.Type = Type;
    link.Loopback = Loopback;
    try {
      CheckConnection(link);
    } catch (const NetshError& error) {
      return error.what();
    }
    return "";
  };
  EXPECT_EQ(errorFor("eth0", ARPHRD_ETHER, false), "");
  EXPECT_EQ(errorFor("lo", ARPHRD_LOOPBACK, true),
            "The interface \"lo\" is the loopback interface; its settings cannot be changed.");
  // Begins with the closing quote, because the interface name is put in front of it below.
  const std::string notEthernet =
      "\" is not an Ethernet connection; only Ethernet and wireless connections can be set.";
  // Tunnel, PPP and GRE links have no Ethernet hardware type and are told apart by that number,
  // not by their names.
  EXPECT_EQ(errorFor("tun0", ARPHRD_NONE, false), "The interface \"tun0" + notEthernet);
  EXPECT_EQ(errorFor("ppp0", ARPHRD_PPP, false), "The interface \"ppp0" + notEthernet);
  EXPECT_EQ(errorFor("gre1", ARPHRD_IPGRE, false), "The interface \"gre1" + notEthernet);
}

}  // namespace
}  // namespace zandel::netsh
