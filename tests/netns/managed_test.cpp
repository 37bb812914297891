// Our netsh on a link that NetworkManager or systemd-networkd manages, each
// running only inside the test's machine (managed_machine.h): static, then
// DHCP, then static again, with DNS servers set by hand and from DHCP, and
// each state checked right after "Ok.", after a DHCP renewal and after the
// peer's carrier went away and came back; DHCP where no server answers. Then
// the DNS servers on a machine where systemd-resolved keeps them.

#include <chrono>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/netns/managed_machine.h"
#include "tests/netns/netns_test.h"
#include "tools/netsh/elevation.h"

namespace zandel::netns {
namespace {

using namespace std::chrono_literals;

const std::string Interface = NetnsPair::ClientInterface;

class NetnsManaged : public NetnsTest, public ::testing::WithParamInterface<Manager> {
 protected:
  virtual bool WithResolved() const { return false; }
  virtual bool WithDhcpServer() const { return true; }

  void SetUp() override {
    if (const std::string reason = ManagedMachine::WhyNotAvailable(GetParam(), WithResolved());
        !reason.empty()) {
      GTEST_SKIP() << reason;
    }
    NetnsTest::SetUp();
    if (!Pair) {
      return;
    }
    if (WithDhcpServer()) {
      Pair->StartDhcpServer();
    }
    FMachine = std::make_unique<ManagedMachine>(*Pair, GetParam(), WithResolved());
    // The machine is up once the manager holds its own lease.
    if (GetParam() != Manager::None && WithDhcpServer()) {
      ExpectSettings("at the start", "10\\.77\\.0\\.1(0[0-9]|10)", "10\\.77\\.0\\.1", "", "");
    }
  }
  void TearDown() override {
    FMachine.reset();
    NetnsTest::TearDown();
  }

  void Netsh(const Args& Command) {
    const ProgramResult result = FMachine->Tool("netsh", Command);
    EXPECT_EQ(result.ExitCode, 0) << Command[3] << ": " << result.Output;
  }

  // The settings as ipconfig reports them and the routes the kernel holds:
  // the address and gateway exactly once, the DNS servers first in the list.
  std::string Mismatch(const std::string& Address, const std::string& Gateway,
                       const std::string& Dns1, const std::string& Dns2) const {
    const std::string report = FMachine->Tool("ipconfig", {"/all"}).Output;
    const std::string routes = FMachine->Run({"ip", "-4", "route", "show", "default"}).Output;
    // No DNS servers given: the manager's own are not looked at.
    const std::regex lines(ReportLine("IP Address", Address) +
                           ReportLine("Subnet Mask", "255.255.255.0") +
                           ReportLine("Default Gateway", Gateway) +
                           (Dns1.empty() ? std::string()
                                         : ReportLine("DNS Servers", Dns1) +
                                               (Dns2.empty() ? "" : std::string(44, ' ') + Dns2)));
    const bool once = report.find("IP Address") == report.rfind("IP Address") &&
                      routes.find("default") == routes.rfind("default");
    if (once && std::regex_search(report, lines)) {
      return {};
    }
    return report + routes;
  }

  // Waits for the manager to settle, as after a carrier change it takes a moment.
  void ExpectSettings(const std::string& When, const std::string& Address,
                      const std::string& Gateway, const std::string& Dns1,
                      const std::string& Dns2) const {
    std::string mismatch = Mismatch(Address, Gateway, Dns1, Dns2);
    for (int wait = 0; wait < 200 && !mismatch.empty(); ++wait) {
      std::this_thread::sleep_for(100ms);
      mismatch = Mismatch(Address, Gateway, Dns1, Dns2);
    }
    EXPECT_EQ(mismatch, "") << When;
  }

  void ExpectLasting(const std::string& Address, const std::string& Gateway,
                     const std::string& Dns1, const std::string& Dns2) {
    ExpectSettings("after Ok.", Address, Gateway, Dns1, Dns2);
    std::this_thread::sleep_for(std::chrono::seconds(NetnsPair::RenewalSeconds + 2));
    ExpectSettings("after a renewal", Address, Gateway, Dns1, Dns2);
    ASSERT_EQ(Pair->InServer({"ip", "link", "set", NetnsPair::ServerInterface, "down"}).ExitCode,
              0);
    std::this_thread::sleep_for(2s);
    ASSERT_EQ(Pair->InServer({"ip", "link", "set", NetnsPair::ServerInterface, "up"}).ExitCode, 0);
    std::this_thread::sleep_for(3s);
    ExpectSettings("after a carrier flip", Address, Gateway, Dns1, Dns2);
  }

  std::unique_ptr<ManagedMachine> FMachine;
};

TEST_P(NetnsManaged, StaticDhcpStaticLastAsTheManagersOwn) {
  const std::string manager =
      GetParam() == Manager::NetworkManager ? "NetworkManager" : "systemd-networkd";
  const ProgramResult first =
      FMachine->Tool("netsh", {"-v", "int", "ip", "set", "address", Interface, "static",
                               "10.77.0.2", "255.255.255.0", "10.77.0.1"});
  EXPECT_EQ(first.ExitCode, 0) << first.Output;
  EXPECT_NE(first.Output.find("settings through " + manager), std::string::npos) << first.Output;
  Netsh(FirstDns("10.77.0.53"));
  Netsh(SecondDns("10.77.0.54"));
  ExpectLasting("10\\.77\\.0\\.2", "10\\.77\\.0\\.1", "10\\.77\\.0\\.53", "10\\.77\\.0\\.54");

  Netsh({"-c", "int", "ip", "set", "address", "name=" + Interface, "source=dhcp"});
  Netsh({"interface", "ip", "set", "dns", Interface, "dhcp"});
  ExpectLasting("10\\.77\\.0\\.1(0[0-9]|10)", "10\\.77\\.0\\.1", "10\\.77\\.0\\.53",
                "10\\.77\\.0\\.54");

  Netsh(StaticAddress("10.77.0.3"));
  Netsh(FirstDns("10.77.0.9"));
  Netsh(SecondDns("10.77.0.8"));
  ExpectLasting("10\\.77\\.0\\.3", "10\\.77\\.0\\.1", "10\\.77\\.0\\.9", "10\\.77\\.0\\.8");
}

TEST_P(NetnsManaged, RefusedCommandsLeaveTheManagersSettings) {
  const std::string before = FMachine->Tool("ipconfig", {"/all"}).Output;
  for (const Args& command :
       {StaticAddress("10.77.0.255"), StaticAddress("10.77.0.0"),
        Args{"int", "ip", "set", "address", "lo", "static", "10.77.0.7", "255.255.255.0"}}) {
    EXPECT_EQ(FMachine->Tool("netsh", command).ExitCode, 1) << command[5];
  }
  // A user who may not change the connection: NetworkManager's own
  // authorisation refuses (here it lets only root change anything); the
  // other backends need root, and pkexec finds no polkit service on the bus.
  const Args asNobody{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                      ProgramFolder() + "/netsh"};
  for (const Args& command : {StaticAddress("10.77.0.2"), FirstDns("10.77.0.9")}) {
    Args arguments = asNobody;
    arguments.insert(arguments.end(), command.begin(), command.end());
    const ProgramResult result = FMachine->Run(arguments);
    EXPECT_EQ(result.ExitCode, 1) << result.Output;
    if (GetParam() == Manager::NetworkManager) {
      EXPECT_TRUE(result.Output.ends_with(
          "NetworkManager refused the change: Insufficient privileges.\n\n"))
          << result.Output;
    } else {
      EXPECT_TRUE(result.Output.starts_with(std::string(netsh::NoPolkitText) + "\n\n"))
          << result.Output;
    }
  }
  EXPECT_EQ(FMachine->Tool("ipconfig", {"/all"}).Output, before);
  Netsh(StaticAddress("10.77.0.2"));
  // A static address holds no lease, so DNS from DHCP is refused and the servers stay.
  Netsh(FirstDns("10.77.0.9"));
  const ProgramResult dns =
      FMachine->Tool("netsh", {"interface", "ip", "set", "dns", Interface, "dhcp"});
  EXPECT_EQ(dns.ExitCode, 1) << dns.Output;
  ExpectSettings("after the refused DNS", "10\\.77\\.0\\.2", "10\\.77\\.0\\.1", "10\\.77\\.0\\.9",
                 "");
}

std::string BackendName(const ::testing::TestParamInfo<Manager>& Info) {
  return OwnerTestName(Info.param);
}

INSTANTIATE_TEST_SUITE_P(Backends, NetnsManaged,
                         ::testing::Values(Manager::NetworkManager, Manager::Networkd),
                         BackendName);

// Nobody answers DHCP on the link: netsh waits for a lease only as long as it
// says, on a manager's link as on the kernel's.
class NetnsManagedWithoutServer : public NetnsManaged {
 protected:
  bool WithDhcpServer() const override { return false; }
};

TEST_P(NetnsManagedWithoutServer, DhcpFailsWithinItsBound) {
  const auto start = std::chrono::steady_clock::now();
  const ProgramResult dhcp =
      FMachine->Tool("netsh", {"int", "ip", "set", "address", Interface, "dhcp"});
  EXPECT_EQ(dhcp.ExitCode, 1);
  EXPECT_EQ(dhcp.Output, "No DHCP server answered on \"" + Interface +
                             "\" within 10 seconds. The connection keeps asking for an address "
                             "in the background.\n\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 13s);
}

INSTANTIATE_TEST_SUITE_P(Backends, NetnsManagedWithoutServer,
                         ::testing::Values(Manager::NetworkManager, Manager::Networkd),
                         BackendName);

}  // namespace
}  // namespace zandel::netns

namespace zandel::netns {
namespace {

// Without a carrier a change may not reach the link now: the manager keeps it
// and puts it there once the link is connected, as Windows keeps a
// disconnected adapter's settings, and netsh says so.
TEST_P(NetnsManaged, WithoutCarrierNetshSaysWhatWaitsForTheLink) {
  ASSERT_EQ(Pair->InServer({"ip", "link", "set", NetnsPair::ServerInterface, "down"}).ExitCode, 0);
  // The manager knows once it has taken the lease's address away.
  std::string report = FMachine->Tool("ipconfig", {"/all"}).Output;
  for (int wait = 0; wait < 200 && report.find("IP Address") != std::string::npos; ++wait) {
    std::this_thread::sleep_for(100ms);
    report = FMachine->Tool("ipconfig", {"/all"}).Output;
  }
  ASSERT_EQ(report.find("IP Address"), std::string::npos) << report;

  const std::string ok = "Ok.\n\n";
  const std::string saved = "The connection \"" + Interface +
                            "\" is not connected (no carrier). Its new settings are saved and "
                            "take effect once it is connected.\n" +
                            ok;
  const bool manager = GetParam() == Manager::NetworkManager;
  // NetworkManager starts a static profile without a carrier, not one that
  // asks DHCP; networkd configures the link only with a carrier, but its
  // servers go to the resolver file at once.
  const std::vector<std::pair<Args, std::string>> steps{
      {{"int", "ip", "set", "address", Interface, "dhcp"},
       "The connection \"" + Interface +
           "\" is not connected (no carrier), so no DHCP server answered within 10 seconds. It "
           "asks for an address once it is connected.\n\n"},
      {FirstDns("10.77.0.9"), manager ? saved : ok},
      {StaticAddress("10.77.0.3"), manager ? ok : saved},
  };
  for (const auto& [command, output] : steps) {
    const ProgramResult result = FMachine->Tool("netsh", command);
    EXPECT_EQ(result.ExitCode, output.ends_with(ok) ? 0 : 1) << command[3];
    EXPECT_EQ(result.Output, output) << command[3];
  }
  ASSERT_EQ(Pair->InServer({"ip", "link", "set", NetnsPair::ServerInterface, "up"}).ExitCode, 0);
  ExpectSettings("once connected", "10\\.77\\.0\\.3", "10\\.77\\.0\\.1", "10\\.77\\.0\\.9", "");
  if (manager) {
    // Each change went into the device's one profile, none into a new one beside it.
    const ProgramResult profiles =
        FMachine->Run({PeersFolder() + "/usr/bin/nmcli", "-t", "-f", "TYPE", "connection"});
    std::istringstream types(profiles.Output);
    int ethernet = 0;
    for (std::string type; std::getline(types, type);) {
      ethernet += type == "802-3-ethernet" ? 1 : 0;
    }
    EXPECT_EQ(ethernet, 1) << profiles.Output;
  }
}

}  // namespace
}  // namespace zandel::netns

namespace zandel::netns {
namespace {

// /etc/resolv.conf leads to systemd-resolved's stub: the servers are the
// link's own in resolved, put there by networkd from its file or by our netsh
// (over D-Bus) for a link nobody manages, and the stub file stays resolved's.
class NetnsResolved : public NetnsManaged {
 protected:
  bool WithResolved() const override { return true; }
};

TEST_P(NetnsResolved, TheLinksServersAreResolvedsOwn) {
  const std::string keeper = GetParam() == Manager::Networkd ? "systemd-networkd" : "kernel";
  const ProgramResult first =
      FMachine->Tool("netsh", {"-v", "int", "ip", "set", "address", Interface, "static",
                               "10.77.0.2", "255.255.255.0", "10.77.0.1"});
  EXPECT_EQ(first.Output, "Connection \"" + Interface + "\": settings through " + keeper +
                              ", DNS servers through systemd-resolved.\nOk.\n\n");
  Netsh(FirstDns("10.77.0.9"));
  Netsh(SecondDns("10.77.0.8"));
  ExpectSettings("static", "10\\.77\\.0\\.2", "10\\.77\\.0\\.1", "10\\.77\\.0\\.9",
                 "10\\.77\\.0\\.8");

  Netsh({"int", "ip", "set", "address", Interface, "dhcp"});
  Netsh({"interface", "ip", "set", "dns", Interface, "dhcp"});
  ExpectSettings("from DHCP", "10\\.77\\.0\\.1(0[0-9]|10)", "10\\.77\\.0\\.1", "10\\.77\\.0\\.53",
                 "10\\.77\\.0\\.54");

  Netsh(FirstDns("none"));
  EXPECT_EQ(FMachine->File("/run/systemd/resolve/resolv.conf").find("nameserver 10.77"),
            std::string::npos)
      << FMachine->File("/run/systemd/resolve/resolv.conf");
  EXPECT_EQ(FMachine->Run({"readlink", "/etc/resolv.conf"}).Output,
            "../run/systemd/resolve/stub-resolv.conf\n");
  EXPECT_NE(FMachine->File("/etc/resolv.conf").find("nameserver 127.0.0.53"), std::string::npos)
      << FMachine->File("/etc/resolv.conf");
}

INSTANTIATE_TEST_SUITE_P(Resolved, NetnsResolved,
                         ::testing::Values(Manager::None, Manager::Networkd), BackendName);

}  // namespace
}  // namespace zandel::netns
