#include "tools/netsh/command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/raises.h"
#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

using Args = std::vector<std::string>;

// Text has to be a valid address, since the result is dereferenced without a test.
Ipv4 Ip(const char* Text) {
  return *netlink::ParseIpv4(Text);
}

// The five lines Zandel sends, as the Windows rules split them: the quotes
// around the name are gone, its blanks stay inside the one argument.
TEST(ParseCommand, TakesTheFiveLinesZandelSends) {
  // std::get throws when the variant holds another kind of command, so the test also fails if the
  // line is parsed as the wrong type.
  const auto dhcp = std::get<SetAddressCommand>(ParseCommand(
      {"-c", "int", "ip", "set", "address", "name=Local Area Connection", "source=dhcp"}));
  EXPECT_EQ(dhcp.Name, "Local Area Connection");
  EXPECT_TRUE(dhcp.Dhcp);

  const auto fixed = std::get<SetAddressCommand>(ParseCommand(
      {"-c", "int", "ip", "set", "address", "name=eth0", "source=static", "addr=192.168.0.10",
       "mask=255.255.255.0", "gateway=192.168.0.1", "gwmetric=0"}));
  EXPECT_EQ(fixed.Name, "eth0");
  EXPECT_FALSE(fixed.Dhcp);
  EXPECT_EQ(fixed.Address, Ip("192.168.0.10"));
  EXPECT_EQ(fixed.PrefixLength, 24);
  EXPECT_EQ(fixed.Gateway, Ip("192.168.0.1"));
  EXPECT_EQ(fixed.GatewayMetric, 0U);

  // The same meaning without tags: the first value is the name and the second the source. The
  // leading "-c" may be left out as well.
  const auto dnsDhcp =
      std::get<SetDnsCommand>(ParseCommand({"interface", "ip", "set", "dns", "eth0", "dhcp"}));
  EXPECT_EQ(dnsDhcp.Name, "eth0");
  EXPECT_TRUE(dnsDhcp.Dhcp);

  const auto dns1 = std::get<SetDnsCommand>(ParseCommand(
      {"-c", "int", "ip", "set", "dns", "name=eth0", "source=static", "addr=168.126.63.1"}));
  EXPECT_FALSE(dns1.Dhcp);
  EXPECT_EQ(dns1.Server, Ip("168.126.63.1"));

  // Positional values and a tag in one line. The index counts from 1, so 2 puts the server behind
  // the first one. "add" takes no source word, so the address follows the name directly.
  const auto dns2 = std::get<AddDnsCommand>(
      ParseCommand({"int", "ip", "add", "dns", "eth0", "168.126.63.2", "index=2"}));
  EXPECT_EQ(dns2.Name, "eth0");
  EXPECT_EQ(dns2.Server, Ip("168.126.63.2"));
  EXPECT_EQ(dns2.Index, 2);
}

// What Zandel sends without a gateway, and with the DNS server's check off.
TEST(ParseCommand, TakesNoGatewayAndNoValidation) {
  const auto noGateway = std::get<SetAddressCommand>(
      ParseCommand({"-c", "int", "ip", "set", "address", "name=eth0", "source=static",
                    "addr=10.0.0.2", "mask=255.255.255.0", "gateway=none"}));
  EXPECT_EQ(noGateway.Address, Ip("10.0.0.2"));
  EXPECT_FALSE(noGateway.Gateway);

  const auto dns1 =
      std::get<SetDnsCommand>(ParseCommand({"-c", "int", "ip", "set", "dns", "name=eth0",
                                            "source=static", "addr=10.0.0.53", "validate=no"}));
  EXPECT_EQ(dns1.Server, Ip("10.0.0.53"));
  const auto dns2 = std::get<AddDnsCommand>(
      ParseCommand({"int", "ip", "add", "dns", "eth0", "10.0.0.54", "index=2", "validate=no"}));
  EXPECT_EQ(dns2.Server, Ip("10.0.0.54"));
  EXPECT_EQ(dns2.Index, 2);
}

TEST(ParseCommand, TakesTheOtherSpellingsNetshTakes) {
  const std::vector<Args> accepted{
      {"-C", "INTERFACE", "IP", "SET", "ADDRESS", "NAME=eth0", "SOURCE=DHCP"},
      {"-c", "int ip", "set", "address", "name=eth0", "source=dhcp"},
      {"-c", "interface", "ipv4", "set", "address", "name=eth0", "source=dhcp"},
      {"inter", "ip", "set", "address", "eth0", "dhcp"},
      {"int", "ip", "set", "address", "eth0", "static", "10.0.0.2", "255.0.0.0", "10.0.0.1", "1"},
      {"int", "ip", "set", "address", "name=eth0", "static", "address=10.0.0.2", "255.0.0.0"},
      {"int", "ip", "set", "dnsservers", "eth0", "static", "none"},
      {"int", "ip", "set", "dns", "eth0", "static", "10.0.0.53", "primary"},
      {"int", "ip", "add", "dns", "name=eth0", "addr=10.0.0.53"},
      // Abbreviations that name one word, and the store Windows defaults to.
      {"in", "ip", "se", "a", "eth0", "dhcp", "store=persistent"},
      {"int", "ip", "set", "dnsserver", "eth0", "dhcp", "st=PERSISTENT"},
      {"int", "ipv4", "ad", "dnss", "eth0", "10.0.0.53", "ind=2"},
      {"int", "ip", "set", "address", "eth0", "static", "10.0.0.2", "255.0.0.0", "ga=10.0.0.1",
       "gw=3"},
  };
  for (const Args& arguments : accepted) {
    EXPECT_NO_THROW(ParseCommand(arguments)) << ::testing::PrintToString(arguments);
  }
  const auto positional = std::get<SetAddressCommand>(ParseCommand(
      {"int", "ip", "set", "address", "eth0", "static", "10.0.0.2", "255.0.0.0", "10.0.0.1", "5"}));
  EXPECT_EQ(positional.PrefixLength, 8);
  EXPECT_EQ(positional.Gateway, Ip("10.0.0.1"));
  EXPECT_EQ(positional.GatewayMetric, 5U);
}

// An empty value after a tag is a value, not a missing parameter: it passes here, while leaving
// the parameter out is refused in the next test.
TEST(ParseCommand, TakesEmptyNoneAndQuotedValues) {
  const auto noGateway = std::get<SetAddressCommand>(
      ParseCommand({"-c", "int", "ip", "set", "address", "name=eth0", "source=static",
                    "addr=10.0.0.2", "mask=255.255.255.0", "gateway=", "gwmetric=0"}));
  // "gateway=" leaves the optional empty, which is different from a gateway of 0.0.0.0.
  EXPECT_FALSE(noGateway.Gateway);
  const auto noServer = std::get<SetDnsCommand>(
      ParseCommand({"-c", "int", "ip", "set", "dns", "name=eth0", "source=static", "addr="}));
  // With static and no server, the change that follows sets an empty server list, so this form
  // clears the servers.
  EXPECT_FALSE(noServer.Server);
  // The quotes are inside the argument here, as when a shell passes them on, and the parser takes
  // them off.
  const auto quoted = std::get<SetDnsCommand>(
      ParseCommand({"interface", "ip", "set", "dns", "\"Local Area Connection\"", "dhcp"}));
  EXPECT_EQ(quoted.Name, "Local Area Connection");
  const auto emptyName = std::get<SetAddressCommand>(
      ParseCommand({"-c", "int", "ip", "set", "address", "name=", "source=dhcp"}));
  // The parser lets an empty name through. The lookup by name refuses it later, as the last line
  // of the FindConnection test shows.
  EXPECT_EQ(emptyName.Name, "");
}

TEST(ParseCommand, TakesShowConfigForOneConnection) {
  for (const Args& command : {Args{"interface", "ip", "show", "config", "name=zlan0"},
                              Args{"int", "ipv4", "sh", "conf", "zlan0"},
                              Args{"-c", "int ip", "show", "config", "\"zlan0\""}}) {
    EXPECT_EQ(std::get<ShowConfigCommand>(ParseCommand(command)).Name, "zlan0") << command[3];
  }
  const auto refusal = [](const Args& Command) {
    try {
      ParseCommand(Command);
    } catch (const NetshError& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_EQ(refusal({"int", "ip", "show", "config"}), MissingParameterText);
  EXPECT_EQ(refusal({"int", "ip", "set", "config", "zlan0"}),
            "The following command was not found: int ip set config zlan0.");
  EXPECT_EQ(refusal({"int", "ip", "show", "dnsservers", "zlan0"}),
            "The following command was not found: int ip show dnsservers zlan0.");
}

TEST(ParseCommand, RefusesWithNetshsMessages) {
  const std::string syntax = SyntaxText;
  const std::string missing = MissingParameterText;
  const std::vector<std::pair<Args, std::string>> refused{
      {{"int", "ip", "show", "address"},
       "The following command was not found: int ip show address."},
      {{"-c", "int", "ip", "add", "address", "eth0", "10.0.0.2"},
       "The following command was not found: int ip add address eth0 10.0.0.2."},
      // "i" starts both interface and ipsec, "s" both set and show.
      {{"i", "ip", "set", "address", "eth0", "dhcp"},
       "The following command was not found: i ip set address eth0 dhcp."},
      {{"int", "ip", "s", "address", "eth0", "dhcp"},
       "The following command was not found: int ip s address eth0 dhcp."},
      {{"int", "ipv", "set", "address", "eth0", "dhcp"},
       "The following command was not found: int ipv set address eth0 dhcp."},
      {{"int", "ip", "set", "d", "eth0", "dhcp"},
       "The following command was not found: int ip set d eth0 dhcp."},
      {{"int", "ip", "set", "address", "eth0", "dhcp", "s=persistent"}, syntax},
      {{"int", "ip", "set", "address", "eth0", "dhcp", "store=forever"},
       "'forever' is not an acceptable value for store."},
      {{"int", "ip"}, "The following command was not found: int ip."},
      {{"-c"}, syntax},
      {{"int", "ip", "set", "address", "name=eth0", "source=dhcp", "colour=red"}, syntax},
      {{"int", "ip", "set", "address", "name=eth0", "name=eth1", "source=dhcp"}, syntax},
      {{"int", "ip", "add", "dns", "eth0", "10.0.0.53", "2", "no", "persistent", "extra"}, syntax},
      {{"int", "ip", "set", "address", "name=eth0"}, missing},
      {{"int", "ip", "set", "address", "eth0", "static", "10.0.0.2"}, missing},
      {{"int", "ip", "set", "dns", "eth0", "static"}, missing},
      {{"int", "ip", "set", "address", "eth0", "manual"},
       "'manual' is not an acceptable value for source."},
      {{"int", "ip", "set", "address", "eth0", "static", "10.0.0.256", "255.0.0.0"},
       "Invalid address parameter (10.0.0.256)."},
      {{"int", "ip", "set", "address", "eth0", "static", "0.0.0.0", "255.0.0.0"},
       "Invalid address parameter (0.0.0.0)."},
      {{"int", "ip", "set", "address", "eth0", "static", "224.0.0.1", "255.0.0.0"},
       "Invalid address parameter (224.0.0.1)."},
      {{"int", "ip", "set", "address", "eth0", "static", "10.0.0.2", "255.0.255.0"},
       "Invalid mask parameter (255.0.255.0)."},
      {{"int", "ip", "set", "address", "eth0", "static", "10.0.0.2", "0.0.0.0"},
       "Invalid mask parameter (0.0.0.0)."},
      {{"int", "ip", "set", "address", "eth0", "static", "10.0.0.2", "255.0.0.0", "10.0.0"},
       "Invalid gateway parameter (10.0.0)."},
      {{"int", "ip", "set", "address", "eth0", "static", "10.0.0.2", "255.0.0.0", "10.0.0.1", "x"},
       "'x' is not an acceptable value for gwmetric."},
      {{"int", "ip", "set", "dns", "eth0", "static", "dns.example"},
       "Invalid address parameter (dns.example)."},
      // Read as Zandel reads its boxes: no leading zero, which Windows takes as octal.
      {{"int", "ip", "set", "dns", "eth0", "static", "010.0.0.53"},
       "Invalid address parameter (010.0.0.53)."},
      {{"int", "ip", "set", "address", "eth0", "static", "10.0.0.2", "255.255.255.00"},
       "Invalid mask parameter (255.255.255.00)."},
      {{"int", "ip", "add", "dns", "eth0", "", "index=2"}, "Invalid address parameter ()."},
      {{"int", "ip", "add", "dns", "eth0", "10.0.0.53", "index=0"},
       "'0' is not an acceptable value for index."},
      {{"int", "ip", "set", "dns", "eth0", "static", "10.0.0.53", "sometimes"},
       "'sometimes' is not an acceptable value for register."},
  };
  for (const auto& [arguments, message] : refused) {
    const Args& line = arguments;
    EXPECT_THAT([&line] { ParseCommand(line); }, testing::Raises<NetshError>(message))
        << ::testing::PrintToString(arguments);
  }
}

// An exact match wins. Failing that, a match that ignores case counts if it is the sole one.
TEST(FindConnection, PrefersTheExactNameThenIgnoresCase) {
  // Sized once and not grown afterwards, because the results are compared as pointers to these
  // elements.
  std::vector<netlink::Link> links(4);
  links[0].Name = "eth0";
  links[1].Name = "ETH0";
  links[2].Name = "Wlan0";
  links[3].Name = "veth-a";
  // "eth0" would match too when case is ignored, so this shows that the exact name is preferred
  // over the earlier entry.
  EXPECT_EQ(FindConnection(links, "ETH0"), &links[1]);
  // No exact match, but a single one that ignores case.
  EXPECT_EQ(FindConnection(links, "wlan0"), &links[2]);
  EXPECT_EQ(FindConnection(links, "Eth0"), nullptr);  // two differ only in case
  // Command words may be shortened, connection names may not: "veth" does not find "veth-a".
  EXPECT_EQ(FindConnection(links, "veth"), nullptr);
  // An empty name finds nothing, so a command with "name=" ends as an unknown interface.
  EXPECT_EQ(FindConnection(links, ""), nullptr);
}

}  // namespace
}  // namespace zandel::netsh
