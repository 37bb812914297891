// Our netsh and ipconfig alone, on a real connection inside a namespace.

#include <regex>

#include "tests/netns/netns_test.h"
#include "tools/netlink/resolv_conf.h"

namespace zandel::netns {
namespace {

using Args = std::vector<std::string>;

const std::string Interface = NetnsPair::ClientInterface;

// The lines Zandel sends for a static profile, split as the runner splits them.
Args StaticAddress(const std::string& Address, const std::string& Mask,
                   const std::string& Gateway) {
  return {"-c",
          "int",
          "ip",
          "set",
          "address",
          "name=" + Interface,
          "source=static",
          "addr=" + Address,
          "mask=" + Mask,
          "gateway=" + Gateway,
          "gwmetric=0"};
}
Args FirstDns(const std::string& Server) {
  return {"-c", "int", "ip", "set", "dns", "name=" + Interface, "source=static", "addr=" + Server};
}
Args SecondDns(const std::string& Server) {
  return {"int", "ip", "add", "dns", Interface, Server, "index=2"};
}

void ExpectOk(const ProgramResult& Result) {
  EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
  EXPECT_EQ(Result.Output, "Ok.\n\n");
}

using NetnsTools = NetnsTest;

TEST_F(NetnsTools, StaticSettingsReadBackExactly) {
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1")));
  ExpectOk(Pair->Tool("netsh", FirstDns("10.77.0.53")));
  ExpectOk(Pair->Tool("netsh", SecondDns("10.77.0.54")));

  EXPECT_EQ(Pair->ClientResolver(),
            "# zandel test\nnameserver 10.77.0.53\nnameserver 10.77.0.54\n");
  const std::string report = IpconfigAll();
  EXPECT_NE(report.find("Ethernet adapter " + Interface + ":\r\r\n" + "\r\r\n" +
                        "        Connection-specific DNS Suffix  . : \r\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find(SettingsLines("10.77.0.2", "255.255.255.0", "10.77.0.1", "10.77.0.53",
                                      "10.77.0.54")),
            std::string::npos)
      << report;
}

TEST_F(NetnsTools, StaticSettingsReplaceTheOldOnes) {
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1")));
  ExpectOk(Pair->Tool("netsh", FirstDns("10.77.0.53")));
  ExpectOk(Pair->Tool("netsh", SecondDns("10.77.0.54")));
  // A gateway outside the new subnet, as Windows accepts it.
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.78.1.9", "255.255.0.0", "10.77.0.1")));
  ExpectOk(Pair->Tool("netsh", FirstDns("10.78.0.53")));

  const std::string report = IpconfigAll();
  EXPECT_NE(
      report.find(ReportLine("IP Address", "10.78.1.9") + ReportLine("Subnet Mask", "255.255.0.0") +
                  ReportLine("Default Gateway", "10.77.0.1") +
                  ReportLine("DNS Servers", "10.78.0.53")),
      std::string::npos)
      << report;
  EXPECT_EQ(report.find("10.77.0.2"), std::string::npos) << report;
  EXPECT_EQ(report.find("10.77.0.54"), std::string::npos) << report;
  EXPECT_EQ(Pair->ClientResolver(), "# zandel test\nnameserver 10.78.0.53\n");

  // "add" puts the server where index says and moves one already listed.
  ExpectOk(Pair->Tool("netsh", {"int", "ip", "add", "dns", Interface, "10.78.0.54", "index=1"}));
  ExpectOk(Pair->Tool("netsh", {"int", "ip", "add", "dns", Interface, "10.78.0.53", "index=1"}));
  EXPECT_EQ(Pair->ClientResolver(),
            "# zandel test\nnameserver 10.78.0.53\nnameserver 10.78.0.54\n");

  // No gateway: the old default route goes and ipconfig shows none.
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.78.1.9", "255.255.0.0", "")));
  EXPECT_NE(IpconfigAll().find(ReportLine("Default Gateway", "")), std::string::npos);
}

TEST_F(NetnsTools, DhcpTakesTheAddressFromTheServer) {
  Pair->StartDhcpServer();
  const Args dhcp{"-c", "int", "ip", "set", "address", "name=" + Interface, "source=dhcp"};
  ExpectOk(Pair->Tool("netsh", dhcp));

  const std::string report = IpconfigAll();
  std::smatch found;
  ASSERT_TRUE(std::regex_search(report, found,
                                std::regex("IP Address[. ]*: (10\\.77\\.0\\.1(0[0-9]|10))\r\r\n")))
      << report;
  const std::string address = found[1];
  EXPECT_NE(
      report.find(SettingsLines(address, "255.255.255.0", "10.77.0.1", "10.77.0.53", "10.77.0.54")),
      std::string::npos)
      << report;

  // Asking again changes nothing and succeeds; DNS by DHCP takes the lease's servers.
  ExpectOk(Pair->Tool("netsh", dhcp));
  ExpectOk(Pair->Tool("netsh", FirstDns("192.0.2.7")));
  ExpectOk(Pair->Tool("netsh", {"interface", "ip", "set", "dns", Interface, "dhcp"}));
  EXPECT_EQ(netlink::NameServers(Pair->ClientResolver()), (Args{"10.77.0.53", "10.77.0.54"}));
  EXPECT_NE(IpconfigAll().find(ReportLine("IP Address", address)), std::string::npos);

  // Back to static: the client is stopped, so it cannot take the address back.
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1")));
  EXPECT_EQ(RunProgram({"ip", "netns", "pids", Pair->Client()}).Output, "");
  const std::string after = IpconfigAll();
  EXPECT_EQ(after.find(address), std::string::npos) << after;
  EXPECT_NE(after.find(ReportLine("IP Address", "10.77.0.2")), std::string::npos) << after;
}

TEST_F(NetnsTools, FailuresExitOneWithNetshsMessage) {
  const std::vector<std::pair<Args, std::string>> failures{
      {{"-c", "int", "ip", "set", "address", "name=Local Area Connection", "source=dhcp"},
       "The interface \"Local Area Connection\" was not found.\n\n"},
      {{"-c", "int", "ip", "set", "dns", "name=nosuch0", "source=static", "addr=10.0.0.1"},
       "The interface \"nosuch0\" was not found.\n\n"},
      {StaticAddress("10.77.0.300", "255.255.255.0", "10.77.0.1"),
       "Invalid address parameter (10.77.0.300).\n\n"},
      {{"-c", "int", "ip", "show", "config"},
       "The following command was not found: int ip show config.\n\n"},
  };
  for (const auto& [arguments, message] : failures) {
    const ProgramResult result = Pair->Tool("netsh", arguments);
    EXPECT_EQ(result.ExitCode, 1) << message;
    EXPECT_EQ(result.Output, message);
  }
  const std::string unchanged = IpconfigAll();
  EXPECT_EQ(unchanged.find("IP Address"), std::string::npos) << unchanged;
  EXPECT_EQ(Pair->ClientResolver(), NetnsPair::InitialResolver);
}

TEST_F(NetnsTools, WithoutRightsNothingChanges) {
  if (RunProgram({"setpriv", "--help"}).ExitCode != 0) {
    GTEST_SKIP() << "setpriv is not available";
  }
  const Args asNobody{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                      ProgramFolder() + "/netsh"};
  for (const Args& command :
       {StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1"), FirstDns("10.77.0.53")}) {
    Args arguments = asNobody;
    arguments.insert(arguments.end(), command.begin(), command.end());
    const ProgramResult result = Pair->InClient(arguments);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Output,
              "The requested operation requires elevation (Run as administrator).\n\n");
  }
  EXPECT_EQ(IpconfigAll().find("IP Address"), std::string::npos);
  EXPECT_EQ(Pair->ClientResolver(), NetnsPair::InitialResolver);
}

}  // namespace
}  // namespace zandel::netns
