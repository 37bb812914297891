// Our netsh changes a connection wholly or not at all: two commands for one
// link at once end as one after the other, a resolver file that cannot be
// written stops a command before its first change, and a resolver file that
// is a link stays that link. The link's and the resolver's state are looked
// at after every case.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>

#include "tests/netns/managed_machine.h"
#include "tests/netns/netns_test.h"
#include "tools/netlink/resolv_conf.h"

namespace zandel::netns {
namespace {

namespace fs = std::filesystem;
using ::testing::AnyOf;
using ::testing::ElementsAre;

const std::string Interface = NetnsPair::ClientInterface;

// The link's IPv4 addresses and default routes, one word each, in the
// kernel's order.
std::vector<std::string> Matches(const std::string& Text, const std::regex& Pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(Text.begin(), Text.end(), Pattern);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

std::vector<std::string> Addresses(const ProgramResult& Shown) {
  return Matches(Shown.Output, std::regex("inet ([0-9.]+/[0-9]+)"));
}

std::vector<std::string> DefaultGateways(const ProgramResult& Shown) {
  return Matches(Shown.Output, std::regex("default via ([0-9.]+)"));
}

// The DHCP clients running in the namespace.
std::vector<std::string> DhcpClients(const NetnsPair& Pair) {
  std::istringstream pids(RunProgram({"ip", "netns", "pids", Pair.Client()}).Output);
  std::vector<std::string> clients;
  for (std::string pid; pids >> pid;) {
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    if (std::getline(comm, name) && name == "dhclient") {
      clients.push_back(pid);
    }
  }
  return clients;
}

using NetnsWholeChanges = NetnsTest;

TEST_F(NetnsWholeChanges, TwoCommandsForOneLinkAtOnceEndAsOneAfterTheOther) {
  const Args first = StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1");
  const Args second = StaticAddress("10.77.0.3", "255.255.255.0", "10.77.0.254");
  for (int round = 0; round < 25; ++round) {
    auto one = std::async(std::launch::async, [&] { return Pair->Tool("netsh", first); });
    auto other = std::async(std::launch::async, [&] { return Pair->Tool("netsh", second); });
    for (const ProgramResult& result : {one.get(), other.get()}) {
      ASSERT_EQ(result.ExitCode, 0) << result.Output;
      ASSERT_EQ(result.Output, "Ok.\n\n");
    }
    const std::vector<std::string> addresses =
        Addresses(Pair->InClient({"ip", "-4", "addr", "show", "dev", Interface}));
    const std::vector<std::string> gateways =
        DefaultGateways(Pair->InClient({"ip", "-4", "route", "show", "default"}));
    // One of the two, whole: its address and its own gateway, each once.
    ASSERT_THAT(addresses, AnyOf(ElementsAre("10.77.0.2/24"), ElementsAre("10.77.0.3/24")))
        << "round " << round;
    ASSERT_THAT(gateways, ElementsAre(addresses[0] == "10.77.0.2/24" ? "10.77.0.1" : "10.77.0.254"))
        << "round " << round;
  }

  for (int round = 0; round < 25; ++round) {
    auto one =
        std::async(std::launch::async, [&] { return Pair->Tool("netsh", FirstDns("10.77.0.53")); });
    auto other =
        std::async(std::launch::async, [&] { return Pair->Tool("netsh", FirstDns("10.77.0.54")); });
    for (const ProgramResult& result : {one.get(), other.get()}) {
      ASSERT_EQ(result.ExitCode, 0) << result.Output;
    }
    const std::vector<std::string> servers = netlink::NameServers(Pair->ClientResolver());
    ASSERT_THAT(servers, AnyOf(ElementsAre("10.77.0.53", "192.0.2.99"),
                               ElementsAre("10.77.0.54", "192.0.2.99")))
        << "round " << round;
    // The link's record followed the file: the next change leaves neither behind.
    ASSERT_EQ(Pair->Tool("netsh", FirstDns("10.77.0.55")).ExitCode, 0);
    ASSERT_THAT(netlink::NameServers(Pair->ClientResolver()),
                ElementsAre("10.77.0.55", "192.0.2.99"))
        << "round " << round;
  }
}

// A machine of its own (own /etc and /run), so its /etc/resolv.conf may be
// made a link, read-only or immutable.
class NetnsResolverForms : public NetnsTest {
 protected:
  void SetUp() override {
    NetnsTest::SetUp();
    if (Pair) {
      FMachine = std::make_unique<ManagedMachine>(*Pair, Manager::None);
    }
  }
  void TearDown() override {
    FMachine.reset();
    NetnsTest::TearDown();
  }

  void MustRun(const Args& Command) const {
    const ProgramResult result = FMachine->Run(Command);
    ASSERT_EQ(result.ExitCode, 0) << Command[0] << ": " << result.Output;
  }

  void Write(const std::string& Path, const std::string& Text) const {
    fs::create_directories(fs::path(FMachine->Outside(Path)).parent_path());
    std::ofstream(FMachine->Outside(Path), std::ios::binary | std::ios::trunc) << Text;
  }

  // /etc/resolv.conf made a link to Target (the link's own text).
  void LinkResolver(const std::string& Target) const {
    const std::string path = FMachine->Outside(netlink::ResolverFile);
    fs::remove(path);
    fs::create_symlink(Target, path);
  }

  std::string ResolverLink() const {
    std::error_code error;
    const fs::path target = fs::read_symlink(FMachine->Outside(netlink::ResolverFile), error);
    return error ? std::string("(no link)") : target.string();
  }

  std::string LinkState() const {
    return FMachine->Run({"ip", "-4", "addr", "show", "dev", Interface}).Output +
           FMachine->Run({"ip", "-4", "route", "show"}).Output;
  }

  std::unique_ptr<ManagedMachine> FMachine;
};

TEST_F(NetnsResolverForms, ALinkedResolverFileStaysALink) {
  const std::string servers = "nameserver 10.77.0.53\n";
  struct Form {
    std::string Case;
    std::string Link;    // /etc/resolv.conf's link text
    std::string Folder;  // made before the change, with Existing in it when that is not empty
    std::string Existing;
    std::string Written;  // the file the change reaches, or empty when it is refused
  };
  const std::vector<Form> forms{
      {"absolute, to a file", "/run/zt-a/resolv.conf", "/run/zt-a", NetnsPair::InitialResolver,
       "/run/zt-a/resolv.conf"},
      {"relative, to a file not there yet (a stopped NetworkManager's)",
       "../run/NetworkManager/resolv.conf", "/run/NetworkManager", "",
       "/run/NetworkManager/resolv.conf"},
      {"absolute, to a file not there yet", "/run/zt-c/resolv.conf", "/run/zt-c", "",
       "/run/zt-c/resolv.conf"},
      {"relative, into a missing folder", "../run/zt-missing/resolv.conf", "", "", ""},
      {"absolute, into a missing folder", "/run/zt-gone/resolv.conf", "", "", ""},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.Case);
    if (!form.Folder.empty()) {
      fs::create_directories(FMachine->Outside(form.Folder));
      if (!form.Existing.empty()) {
        Write(form.Link, form.Existing);
      }
    }
    LinkResolver(form.Link);
    const std::string before = LinkState();
    const ProgramResult result = FMachine->Tool("netsh", FirstDns("10.77.0.53"));
    EXPECT_EQ(ResolverLink(), form.Link);
    EXPECT_EQ(LinkState(), before);
    if (form.Written.empty()) {
      EXPECT_EQ(result.ExitCode, 1);
      const std::string folder = fs::path("/etc/" + form.Link).parent_path().lexically_normal();
      const std::string missing =
          form.Link[0] == '/' ? fs::path(form.Link).parent_path().string() : folder;
      EXPECT_EQ(result.Output, "The file /etc/resolv.conf is a link to " + form.Link +
                                   ", whose folder " + missing +
                                   " does not exist (the program that keeps that file may not be "
                                   "running), so the DNS servers cannot be written. The link was "
                                   "left as it is.\n\n");
      EXPECT_FALSE(fs::exists(FMachine->Outside(missing)));
    } else {
      EXPECT_EQ(result.Output, "Ok.\n\n");
      const std::string expected =
          form.Existing.empty() ? servers : "# zandel test\n" + servers + "nameserver 192.0.2.99\n";
      EXPECT_EQ(FMachine->File(form.Written), expected);
    }
  }

  // The form "ip netns exec" leaves when /etc/resolv.conf is a link: the
  // namespace's file bound over the link's target, written in place.
  Write("/run/zt-netns/resolv.conf", "");
  Write("/run/zt-bound", NetnsPair::InitialResolver);
  MustRun({"mount", "--bind", "/run/zt-bound", "/run/zt-netns/resolv.conf"});
  LinkResolver("/run/zt-netns/resolv.conf");
  const ProgramResult bound = FMachine->Tool("netsh", FirstDns("10.77.0.54"));
  EXPECT_EQ(bound.Output, "Ok.\n\n");
  EXPECT_EQ(ResolverLink(), "/run/zt-netns/resolv.conf");
  EXPECT_EQ(FMachine->File("/run/zt-bound"),
            "# zandel test\nnameserver 10.77.0.54\nnameserver 192.0.2.99\n");
}

TEST_F(NetnsResolverForms, AnUnwritableResolverStopsAStaticChangeBeforeTheLeaseGoes) {
  Pair->StartDhcpServer();
  const ProgramResult dhcp =
      FMachine->Tool("netsh", {"int", "ip", "set", "address", Interface, "dhcp"});
  ASSERT_EQ(dhcp.Output, "Ok.\n\n");
  const std::string leased = LinkState();
  const std::string resolver = FMachine->File(netlink::ResolverFile);
  ASSERT_THAT(netlink::NameServers(resolver),
              ElementsAre("10.77.0.53", "10.77.0.54", "192.0.2.99"));
  const std::vector<std::string> clients = DhcpClients(*Pair);
  ASSERT_EQ(clients.size(), 1U);

  const std::string readOnly =
      "The file /etc/resolv.conf cannot be changed: it is on a file system mounted read-only.\n\n";
  struct Unwritable {
    std::string Case;
    std::vector<Args> Make;
    std::vector<Args> Undo;
    std::string Message;
  };
  const std::vector<Unwritable> cases{
      {"the file mounted read-only",
       {{"mount", "--bind", "/etc/resolv.conf", "/etc/resolv.conf"},
        {"mount", "-o", "remount,bind,ro", "/etc/resolv.conf"}},
       {{"umount", "/etc/resolv.conf"}},
       readOnly},
      {"/etc mounted read-only",
       {{"mount", "--bind", "/etc", "/etc"}, {"mount", "-o", "remount,bind,ro", "/etc"}},
       {{"umount", "/etc"}},
       readOnly},
      {"the file immutable",
       {{"chattr", "+i", "/etc/resolv.conf"}},
       {{"chattr", "-i", "/etc/resolv.conf"}},
       "The file /etc/resolv.conf cannot be changed: it is marked immutable (chattr +i).\n\n"},
      {"a link into a missing folder (a stopped NetworkManager's)",
       {{"mv", "/etc/resolv.conf", "/etc/resolv.conf.kept"},
        {"ln", "-s", "../run/NetworkManager/resolv.conf", "/etc/resolv.conf"}},
       {{"rm", "/etc/resolv.conf"}, {"mv", "/etc/resolv.conf.kept", "/etc/resolv.conf"}},
       "The file /etc/resolv.conf is a link to ../run/NetworkManager/resolv.conf, whose folder "
       "/run/NetworkManager does not exist (the program that keeps that file may not be running), "
       "so the DNS servers cannot be written. The link was left as it is.\n\n"},
  };
  for (const Unwritable& form : cases) {
    SCOPED_TRACE(form.Case);
    for (const Args& command : form.Make) {
      MustRun(command);
    }
    const ProgramResult result =
        FMachine->Tool("netsh", StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1"));
    for (const Args& command : form.Undo) {
      MustRun(command);
    }
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Output, form.Message);
    // Nothing changed: the lease's address and route, its client still renewing it.
    EXPECT_EQ(LinkState(), leased);
    EXPECT_EQ(FMachine->File(netlink::ResolverFile), resolver);
    EXPECT_EQ(DhcpClients(*Pair), clients);
  }

  // Writable again, the same change is made whole.
  EXPECT_EQ(
      FMachine->Tool("netsh", StaticAddress("10.77.0.2", "255.255.255.0", "10.77.0.1")).Output,
      "Ok.\n\n");
  EXPECT_THAT(Addresses(FMachine->Run({"ip", "-4", "addr", "show", "dev", Interface})),
              ElementsAre("10.77.0.2/24"));
  EXPECT_THAT(netlink::NameServers(FMachine->File(netlink::ResolverFile)),
              ElementsAre("192.0.2.99"));
  EXPECT_THAT(DhcpClients(*Pair), ::testing::IsEmpty());
}

}  // namespace
}  // namespace zandel::netns
