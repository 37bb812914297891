#include "tools/netlink/resolv_conf.h"

#include <gtest/gtest.h>

namespace zandel::netlink {
namespace {

using Servers = std::vector<std::string>;

TEST(NameServers, ReadsEveryServerLineInOrder) {
  const std::string text =
      "# written by hand\n"
      "search example.org\n"
      "nameserver 10.0.0.53\n"
      "  nameserver\t10.0.0.54   # the spare\n"
      "nameserver fe80::1\n"
      "nameservers 1.1.1.1\n"
      "#nameserver 9.9.9.9\n"
      "options edns0\n"
      "nameserver 10.0.0.55";
  EXPECT_EQ(NameServers(text), (Servers{"10.0.0.53", "10.0.0.54", "fe80::1", "10.0.0.55"}));
  EXPECT_EQ(NameServers(""), Servers{});
}

TEST(WithNameServers, ReplacesTheListWhereItStood) {
  const std::string text =
      "# generated\n"
      "search example.org\n"
      "nameserver 10.0.0.53\n"
      "options edns0\n"
      "nameserver 10.0.0.54\n";
  EXPECT_EQ(WithNameServers(text, {"192.0.2.1", "192.0.2.2"}),
            "# generated\n"
            "search example.org\n"
            "nameserver 192.0.2.1\n"
            "nameserver 192.0.2.2\n"
            "options edns0\n");
  EXPECT_EQ(WithNameServers(text, {}),
            "# generated\n"
            "search example.org\n"
            "options edns0\n");
}

TEST(WithNameServers, AppendsToATextWithoutServers) {
  EXPECT_EQ(WithNameServers("", {"192.0.2.1"}), "nameserver 192.0.2.1\n");
  EXPECT_EQ(WithNameServers("search lan", {"192.0.2.1"}), "search lan\nnameserver 192.0.2.1\n");
}

}  // namespace
}  // namespace zandel::netlink
