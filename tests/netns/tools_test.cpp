// Our netsh and ipconfig alone, on a real connection inside a namespace.

#include <sys/mount.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "tests/netns/netns_test.h"
#include "tools/netlink/resolv_conf.h"
#include "tools/netsh/elevation.h"

namespace zandel::netns {
namespace {

// A std::string rather than the constant's char pointer, so that the tests can join it to literals
// with +.
const std::string Interface = NetnsPair::ClientInterface;

// Compares the whole output, and since standard error is part of it, a stray warning fails the
// test even when the exit code is 0.
void ExpectOk(const ProgramResult& Result) {
  EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
  EXPECT_EQ(Result.Output, "Ok.\n\n");
}

using NetnsTools = NetnsTest;

// The commands run in the order a profile is applied: the address, then the first server, which
// replaces the link's list, then the second at index 2.
TEST_F(NetnsTools, StaticSettingsReadBackExactly) {
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1")));
  ExpectOk(Pair->Tool("netsh", FirstDns("10.77.0.53")));
  ExpectOk(Pair->Tool("netsh", SecondDns("10.77.0.54")));

  // The server nobody recorded (the namespace's first) stays behind the link's own.
  EXPECT_EQ(Pair->ClientResolver(),
            "# zandel test\nnameserver 10.77.0.53\nnameserver 10.77.0.54\nnameserver 192.0.2.99\n");
  const std::string report = IpconfigAll();
  // The suffix line ends right after its colon and space, so this also pins that the connection
  // has no DNS suffix.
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
  EXPECT_EQ(Pair->ClientResolver(),
            "# zandel test\nnameserver 10.78.0.53\nnameserver 192.0.2.99\n");

  // "add" puts the server where index says and moves one already listed.
  ExpectOk(Pair->Tool("netsh", {"int", "ip", "add", "dns", Interface, "10.78.0.54", "index=1"}));
  // The add before this put .54 in front of .53. This one moves .53 back to the first place, and
  // the file must then list each of the two once, with the unrecorded server still last.
  ExpectOk(Pair->Tool("netsh", {"int", "ip", "add", "dns", Interface, "10.78.0.53", "index=1"}));
  EXPECT_EQ(Pair->ClientResolver(),
            "# zandel test\nnameserver 10.78.0.53\nnameserver 10.78.0.54\nnameserver 192.0.2.99\n");

  // No gateway: the old default route goes and ipconfig shows none.
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.78.1.9", "255.255.0.0", "")));
  // With an empty value the expected line ends right after " : ", so a gateway left in the report
  // would not match.
  EXPECT_NE(IpconfigAll().find(ReportLine("Default Gateway", "")), std::string::npos);
}

// Follows one connection from no address to a lease, a repeated request, static DNS and back, and
// at last to a static address, with the DHCP server running throughout.
TEST_F(NetnsTools, DhcpTakesTheAddressFromTheServer) {
  Pair->StartDhcpServer();
  const Args dhcp{"-c", "int", "ip", "set", "address", "name=" + Interface, "source=dhcp"};
  ExpectOk(Pair->Tool("netsh", dhcp));

  const std::string report = IpconfigAll();
  std::smatch found;
  // The first group is the whole address and accepts .100 to .110, the server's range. This is an
  // ASSERT because the later checks need the address it captures.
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
  // Compares the list of servers instead of the file's text. The lease's two come first and the
  // namespace's initial one stays last.
  EXPECT_EQ(netlink::NameServers(Pair->ClientResolver()),
            (Args{"10.77.0.53", "10.77.0.54", "192.0.2.99"}));
  // The repeated request must keep the same address, not merely get one from the range.
  EXPECT_NE(IpconfigAll().find(ReportLine("IP Address", address)), std::string::npos);

  // Back to static: the client is stopped, so it cannot take the address back.
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1")));
  // "ip netns pids" lists the processes in the named namespace, so empty output means no DHCP
  // client is left there. The DHCP server runs in the server namespace and does not count.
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
      {{"-c", "int", "ip", "show", "addresses"},
       "The following command was not found: int ip show addresses.\n\n"},
      {{"int", "ip", "show", "config", "name=nosuch0"},
       "The interface \"nosuch0\" was not found.\n\n"},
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
    // No system bus, whatever this machine runs: pkexec has no polkit to ask.
    const std::vector<std::string> result = Pair->InClientProcess([&] {
      if (std::filesystem::exists("/run/dbus") &&
          mount("tmpfs", "/run/dbus", "tmpfs", MS_NOSUID | MS_NODEV, nullptr) != 0) {
        throw std::runtime_error("cannot cover /run/dbus");
      }
      const ProgramResult run = RunProgram(arguments);
      return std::vector<std::string>{std::to_string(run.ExitCode), run.Output};
    });
    EXPECT_EQ(result.at(0), "1");
    EXPECT_TRUE(result.at(1).starts_with(std::string(netsh::NoPolkitText) + "\n\n"))
        << result.at(1);
  }
  EXPECT_EQ(IpconfigAll().find("IP Address"), std::string::npos);
  EXPECT_EQ(Pair->ClientResolver(), NetnsPair::InitialResolver);
}

}  // namespace
}  // namespace zandel::netns

namespace zandel::netns {
namespace {

// The link's addresses and routes as the kernel holds them, to compare before and after.
std::string LinkState(const NetnsPair& Pair) {
  // Covers IPv4 on all links of the namespace, lo included. "ip addr" prints the remaining seconds
  // of an address with a limited lifetime, so two such texts compare reliably only while the
  // addresses are static.
  return Pair.InClient({"ip", "-4", "addr", "show"}).Output +
         Pair.InClient({"ip", "-4", "route", "show"}).Output;
}

// Starts from a working static address, so a command that removed the old settings before refusing
// the new ones would be noticed as well as one that set them.
TEST_F(NetnsTools, RefusedCommandsChangeNothing) {
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.9.0.5", "255.255.255.0", "10.9.0.1")));
  const std::string before = LinkState(*Pair);
  const std::string resolver = Pair->ClientResolver();
  const std::vector<std::pair<Args, std::string>> refused{
      {StaticAddress("10.9.0.255", "255.255.255.0", "10.9.0.1"),
       "The address 10.9.0.255 is the broadcast address of the subnet 10.9.0.0/24 and cannot be "
       "used as a connection's address.\n\n"},
      {StaticAddress("10.9.0.0", "255.255.255.0", "10.9.0.1"),
       "The address 10.9.0.0 is the network address of the subnet 10.9.0.0/24 and cannot be used "
       "as a connection's address.\n\n"},
      {StaticAddress("10.9.0.5", "255.255.255.0", "10.9.0.255"),
       "The gateway 10.9.0.255 is the broadcast address of the subnet 10.9.0.0/24 and cannot be "
       "used as a gateway.\n\n"},
      {{"-c", "int", "ip", "set", "address", "name=lo", "source=static", "addr=10.9.0.7",
        "mask=255.255.255.0"},
       "The interface \"lo\" is the loopback interface; its settings cannot be changed.\n\n"},
      {{"interface", "ip", "set", "dns", "lo", "dhcp"},
       "The interface \"lo\" is the loopback interface; its settings cannot be changed.\n\n"},
      // A static address holds no lease: automatic DNS has nothing to take.
      {{"interface", "ip", "set", "dns", Interface, "dhcp"},
       "The connection \"" + Interface +
           "\" holds no DHCP lease, so there are no DNS servers to take from DHCP. Its DNS "
           "servers were left as they are.\n\n"},
      {{"int", "ip", "set", "address", Interface, "dhcp", "store=active"},
       "store=active is not available: the settings this netsh makes are the connection's "
       "lasting ones (store=persistent).\n\n"},
  };
  for (const auto& [arguments, message] : refused) {
    const ProgramResult result = Pair->Tool("netsh", arguments);
    EXPECT_EQ(result.ExitCode, 1) << message;
    EXPECT_EQ(result.Output, message);
  }
  // Compared once after all the refusals, so a change made by any of them and not undone by a
  // later one fails here.
  EXPECT_EQ(LinkState(*Pair), before);
  EXPECT_EQ(Pair->ClientResolver(), resolver);
  // Two of the refused commands named lo, so its own address must still be there.
  EXPECT_NE(Pair->InClient({"ip", "addr", "show", "lo"}).Output.find("127.0.0.1"),
            std::string::npos);
}

// Covers a lease that comes late: the request fails in bounded time, the client goes on asking,
// and a server started afterwards still gets it configured without another netsh command.
TEST_F(NetnsTools, DhcpWithoutAServerFailsAndLeavesTheOtherServers) {
  const auto start = std::chrono::steady_clock::now();
  const ProgramResult dhcp =
      Pair->Tool("netsh", {"int", "ip", "set", "address", Interface, "dhcp"});
  EXPECT_EQ(dhcp.ExitCode, 1);
  EXPECT_EQ(dhcp.Output, "No DHCP server answered on \"" + Interface +
                             "\" within 10 seconds. The connection keeps asking for an address "
                             "in the background.\n\n");
  // Allows three seconds beyond the ten that the message names, for starting netsh and for its
  // other work.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(13));
  // Still asking: our client runs on.
  EXPECT_NE(RunProgram({"ip", "netns", "pids", Pair->Client()}).Output, "");

  const ProgramResult dns =
      Pair->Tool("netsh", {"interface", "ip", "set", "dns", Interface, "dhcp"});
  // No lease has arrived yet, so there are no servers to take, and the resolver file must keep its
  // initial text.
  EXPECT_EQ(dns.ExitCode, 1) << dns.Output;
  EXPECT_EQ(Pair->ClientResolver(), NetnsPair::InitialResolver);

  // A server that answers later gives the waiting client its lease, at the
  // client's next try: dhclient waits up to 15 s between tries by then.
  Pair->StartDhcpServer();
  std::string report;
  // The 300 rounds sleep 100 ms each, at least 30 seconds in all, which leaves room for two of the
  // client's longest waits. The loop ends early once an address shows; if none comes, the check
  // after it fails and prints the last report.
  for (int wait = 0; wait < 300 && report.find("IP Address") == std::string::npos; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    report = IpconfigAll();
  }
  EXPECT_NE(report.find(ReportLine("Default Gateway", "10.77.0.1")), std::string::npos) << report;
}

// Checks that netsh also ends a DHCP client it did not start. Were one left running, its next
// renewal would put the leased address back beside the static one.
TEST_F(NetnsTools, AStaticAddressEndsASystemDhcpClientAndLastsPastItsRenewal) {
  Pair->StartDhcpServer();
  // A client nobody asked us for, as ifupdown starts one, with a script of
  // its own. The system's script would write its resolver file beside this
  // machine's /etc/resolv.conf, outside the namespace; this one only puts
  // the lease on the link.
  const std::string foreign = "/run/zndt-foreign-" + Pair->Client();
  {
    // The inner block closes the file before dhclient runs it; until then the text could still sit
    // in the stream's buffer.
    std::ofstream script(foreign + ".sh");
    // dhclient passes the event and the lease in environment variables. "${new_routers%% *}" keeps
    // the first router of the list, and the final "exit 0" reports success even when the lease
    // names no router.
    script << "#!/bin/sh\n"
              "case \"$reason\" in PREINIT) ip link set dev \"$interface\" up ;;\n"
              "BOUND|RENEW|REBIND|REBOOT)\n"
              "  ip -4 addr replace \"$new_ip_address/$new_subnet_mask\" dev \"$interface\"\n"
              "  [ -n \"$new_routers\" ] && ip -4 route replace default via ${new_routers%% *}\n"
              "esac\n"
              "exit 0\n";
  }
  // A file made by ofstream has no execute permission, and dhclient has to run this one as a
  // program.
  std::filesystem::permissions(foreign + ".sh", std::filesystem::perms::owner_all);
  // With -1 dhclient tries once and fails if it gets no lease. When it gets one it goes to the
  // background, so exit code 0 here means the address is already held. The script, pid and lease
  // files are its own, apart from those of any system client.
  ASSERT_EQ(Pair->InClient({"dhclient", "-4", "-1", "-sf", foreign + ".sh", "-pf", foreign + ".pid",
                            "-lf", foreign + ".leases", Interface})
                .ExitCode,
            0);
  ExpectOk(Pair->Tool("netsh", StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1")));
  // This must hold right after netsh returns, before the wait below: the foreign client is already
  // gone.
  EXPECT_EQ(RunProgram({"ip", "netns", "pids", Pair->Client()}).Output, "");
  // Past the server's renewal time (T1), nothing brought a lease back.
  std::this_thread::sleep_for(std::chrono::seconds(NetnsPair::RenewalSeconds + 2));
  const std::string report = IpconfigAll();
  // Equal first and last positions mean the text occurs at most once. They are also equal when it
  // is missing, which the next check rules out.
  EXPECT_EQ(report.find("IP Address"), report.rfind("IP Address")) << report;
  EXPECT_NE(report.find(ReportLine("IP Address", "10.77.0.2")), std::string::npos) << report;
  // The error_code form of remove does not throw, so a file that cannot be removed does not fail
  // the test.
  std::error_code ignored;
  for (const char* suffix : {".pid", ".leases", ".sh"}) {
    std::filesystem::remove(foreign + suffix, ignored);
  }
}

// Mixes positional values, shortened words such as "in", "se" and "a", and other spellings such as
// "ipv4" and "dnsservers". Together the three commands must give the same report as the long forms
// in the first test.
TEST_F(NetnsTools, TheOtherFormsNetshUsersType) {
  for (const Args& command :
       {Args{"int", "ip", "set", "address", "name=" + Interface, "static", "10.77.0.2",
             "255.255.255.0", "10.77.0.1", "1", "store=persistent"},
        Args{"in", "ip", "se", "dnsserver", Interface, "static", "10.77.0.53"},
        Args{"int", "ipv4", "a", "dnsservers", Interface, "10.77.0.54", "index=2"}}) {
    ExpectOk(Pair->Tool("netsh", command));
  }
  EXPECT_NE(IpconfigAll().find(SettingsLines("10.77.0.2", "255.255.255.0", "10.77.0.1",
                                             "10.77.0.53", "10.77.0.54")),
            std::string::npos);
  // With -v a line saying how the settings are made comes before the usual "Ok.", so ExpectOk does
  // not fit here and the whole text is compared.
  const ProgramResult verbose =
      Pair->Tool("netsh", {"-v", "int", "ip", "set", "dns", Interface, "static", "10.77.0.53"});
  EXPECT_EQ(verbose.Output, "Connection \"" + Interface +
                                "\": settings through kernel, DNS servers through the resolver "
                                "file.\nOk.\n\n");
}

}  // namespace
}  // namespace zandel::netns
