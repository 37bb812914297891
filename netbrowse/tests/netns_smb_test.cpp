// The SMB source against a Samba server of our own: smbd and nmbd in one
// network namespace, the walk in another, joined by a veth pair, so that no
// packet leaves them. Needs root; both namespaces go away after each test.

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "netbrowse/net_browse.h"
#include "platform/net_enum.h"
#include "platform/process.h"
#include "platform/smb_net_enum.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace zandel {
namespace {

namespace fs = std::filesystem;
using platform::NetEntry;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* Workgroup = "ZANDELWG";
constexpr const char* ServerName = "ZANDELSMB";
// Browsing needs nmbd to win its election and fill its list first.
constexpr auto BrowseDeadline = std::chrono::seconds(60);

std::vector<char*> Argv(std::vector<std::string>& Args) {
  std::vector<char*> argv;
  argv.reserve(Args.size() + 1);
  for (auto& arg : Args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  return argv;
}

// Starts a program in a process group of its own, output into LogFile.
pid_t Spawn(std::vector<std::string> Args, const std::string& LogFile) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, LogFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  auto argv = Argv(Args);
  if (posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ) != 0) {
    pid = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

int RunToEnd(std::vector<std::string> Args, const std::string& LogFile) {
  const pid_t pid = Spawn(std::move(Args), LogFile);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) {
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Ends a started server and everything it forked.
void Stop(pid_t Group) {
  kill(-Group, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50; ++i) {
    if (waitpid(Group, &status, WNOHANG) == Group) {
      kill(-Group, SIGKILL);  // children that outlived their parent
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(-Group, SIGKILL);
  waitpid(Group, &status, 0);
}

// smbd starts helpers such as samba-dcerpcd in sessions of their own, out of
// reach of the server's process group; whatever still runs in the namespace
// would keep it, and its sockets, alive after the test.
void KillEverythingIn(const std::string& Namespace) {
  const platform::ProcessResult pids =
      platform::RunProcess({"ip", "netns", "pids", Namespace}, std::chrono::seconds(10));
  std::istringstream list(pids.Output);
  for (pid_t pid = 0; list >> pid;) {
    kill(pid, SIGKILL);
  }
}

void WriteFile(const fs::path& Path, const std::string& Text) {
  std::ofstream(Path) << Text;
}

// Private directories for a Samba program, so nothing of the system's is read
// or written.
std::string PrivateDirs(const fs::path& Dir) {
  const std::pair<const char*, const char*> dirs[] = {
      {"lock", "lock directory"}, {"state", "state directory"}, {"cache", "cache directory"},
      {"private", "private dir"}, {"pid", "pid directory"},     {"ncalrpc", "ncalrpc dir"},
  };
  std::string text;
  for (const auto& [name, key] : dirs) {
    fs::create_directories(Dir / name);
    text += std::string(" ") + key + " = " + (Dir / name).string() + "\n";
  }
  return text;
}

using Entries = std::vector<std::tuple<std::uint32_t, std::uint32_t, std::string>>;
// Counts each batch call of a container asked for, by the container's name.
using Requests = std::map<std::string, std::vector<std::int32_t>>;

// Passes a walk through, recording every entry delivered and every count
// asked for.
class RecordingSource final : public platform::NetEnumSource {
 public:
  explicit RecordingSource(platform::NetEnumSource& Inner) : FInner(Inner) {}

  Entries Delivered;
  Requests Requested;

  std::optional<platform::NetEnumHandle> Open(const NetEntry* Parent) override {
    const auto enumeration = FInner.Open(Parent);
    if (enumeration) {
      FNames[*enumeration] = Parent == nullptr ? "(root)" : Parent->RemoteName.value_or("(none)");
    }
    return enumeration;
  }
  platform::NetEnumResult Next(platform::NetEnumHandle Enumeration, std::int32_t& Count,
                               platform::NetBatch& Batch, std::uint32_t& BufferSize) override {
    Requested[FNames[Enumeration]].push_back(Count);
    const auto result = FInner.Next(Enumeration, Count, Batch, BufferSize);
    if (result == platform::NetEnumResult::Ok) {
      for (const auto& entry : Batch.Entries) {
        Delivered.emplace_back(entry.DisplayType, entry.Usage, entry.RemoteName.value_or("(none)"));
      }
    }
    return result;
  }
  void Close(platform::NetEnumHandle Enumeration) noexcept override {
    FNames.erase(Enumeration);
    FInner.Close(Enumeration);
  }

 private:
  platform::NetEnumSource& FInner;
  std::map<platform::NetEnumHandle, std::string> FNames;
};

struct Walk {
  std::vector<std::string> Names;
  Entries Delivered;
  Requests Requested;
  bool RootOpened = false;
  bool Joined = false;
};

// Runs one walk on a thread that has joined the named network namespace.
Walk WalkInNamespace(const std::string& Namespace, const std::string& ClientConfig) {
  Walk walk;
  std::thread([&] {
    const int fd = open(("/run/netns/" + Namespace).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || setns(fd, CLONE_NEWNET) != 0) {
      if (fd >= 0) {
        close(fd);
      }
      return;
    }
    close(fd);
    walk.Joined = true;
    const auto smb = platform::MakeSmbNetEnumSource(ClientConfig);
    if (const auto root = smb->Open(nullptr)) {
      walk.RootOpened = true;
      smb->Close(*root);
    }
    RecordingSource source(*smb);
    ListNetworkServers(source, [&walk](const std::string& Name) { walk.Names.push_back(Name); });
    walk.Delivered = std::move(source.Delivered);
    walk.Requested = std::move(source.Requested);
  }).join();
  return walk;
}

// More shares than one batch buffer holds.
constexpr int ManyShareCount = 400;
std::string ManyShareName(int Index) {
  return "share-with-a-long-name-" + std::to_string(Index);
}
std::string ManyShares(const fs::path& Path) {
  std::string text;
  for (int i = 0; i < ManyShareCount; ++i) {
    text += "[" + ManyShareName(i) + "]\n path = " + Path.string() + "\n guest ok = yes\n";
  }
  return text;
}

class SmbNeighbourhood : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) {
      GTEST_SKIP() << "network namespaces need root";
    }
    for (const char* program : {"/usr/sbin/smbd", "/usr/sbin/nmbd", "/usr/sbin/ip"}) {
      if (access(program, X_OK) != 0) {
        GTEST_SKIP() << program << " is not installed";
      }
    }
    // smbd reads its browse list as the guest user when it answers an
    // anonymous walk.
    fs::permissions(FDir.Path(),
                    fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::add);
    FLog = (FDir.Path() / "setup.log").string();
    const std::string id = std::to_string(getpid());
    FServerNs = "zandel-smbsrv-" + id;
    FClientNs = "zandel-smbcli-" + id;
    FServerLink = "zsmbs" + id.substr(0, 8);
    FClientLink = "zsmbc" + id.substr(0, 8);

    fs::create_directories(FDir.Path() / "client");
    FClientConfig = (FDir.Path() / "client" / "smb.conf").string();
    // Walks before the server has won its election fail; a cached failure
    // would hide the server from every later walk.
    WriteFile(FClientConfig, std::string("[global]\n workgroup = ") + Workgroup +
                                 "\n name cache timeout = 0\n" +
                                 PrivateDirs(FDir.Path() / "client"));
  }

  void TearDown() override {
    for (const pid_t pid : FServers) {
      Stop(pid);
    }
    for (const std::string& ns : FNamespaces) {
      KillEverythingIn(ns);
      RunToEnd({"ip", "netns", "del", ns}, FLog);
    }
    if (HasFailure()) {
      FDir.Keep();
    }
  }

  void AddNamespace(const std::string& Name) {
    ASSERT_EQ(RunToEnd({"ip", "netns", "add", Name}, FLog), 0) << Name;
    FNamespaces.push_back(Name);
    ASSERT_EQ(RunToEnd({"ip", "-n", Name, "link", "set", "lo", "up"}, FLog), 0);
  }

  void StartServer() {
    AddNamespace(FServerNs);
    AddNamespace(FClientNs);
    const std::vector<std::vector<std::string>> steps = {
        {"ip", "-n", FServerNs, "link", "add", FServerLink, "type", "veth", "peer", "name",
         FClientLink, "netns", FClientNs},
        {"ip", "-n", FServerNs, "addr", "add", "10.231.7.1/24", "brd", "+", "dev", FServerLink},
        {"ip", "-n", FClientNs, "addr", "add", "10.231.7.2/24", "brd", "+", "dev", FClientLink},
        {"ip", "-n", FServerNs, "link", "set", FServerLink, "up"},
        {"ip", "-n", FClientNs, "link", "set", FClientLink, "up"},
    };
    for (const auto& step : steps) {
      ASSERT_EQ(RunToEnd(step, FLog), 0) << step[3] << " " << step[4];
    }

    const fs::path server = FDir.Path() / "server";
    fs::create_directories(server / "pub");
    const std::string config = (server / "smb.conf").string();
    WriteFile(config,
              std::string("[global]\n workgroup = ") + Workgroup +
                  "\n netbios name = " + ServerName + "\n interfaces = " + FServerLink +
                  "\n bind interfaces only = yes\n"
                  " server min protocol = NT1\n"
                  " local master = yes\n preferred master = yes\n os level = 65\n"
                  " map to guest = bad user\n"
                  " load printers = no\n disable spoolss = yes\n printcap name = /dev/null\n"
                  " logging = file\n log file = " +
                  (server / "log.%m").string() + "\n" + PrivateDirs(server) +
                  "[pub]\n path = " + (server / "pub").string() +
                  "\n guest ok = yes\n read only = yes\n" + ManyShares(server / "pub"));
    for (const char* daemon : {"smbd", "nmbd"}) {
      const pid_t pid = Spawn(
          {"ip", "netns", "exec", FServerNs, daemon, "-F", "--no-process-group", "-s", config},
          (server / (std::string(daemon) + ".out")).string());
      ASSERT_GT(pid, 0) << daemon;
      FServers.push_back(pid);
    }
  }

  testing::ScratchFolder FDir;
  std::string FLog;
  std::string FServerNs;
  std::string FClientNs;
  std::string FServerLink;
  std::string FClientLink;
  std::string FClientConfig;
  std::vector<std::string> FNamespaces;
  std::vector<pid_t> FServers;
};

TEST_F(SmbNeighbourhood, WithNoNetworkTheRootCannotBeOpenedAndNothingIsListed) {
  AddNamespace(FClientNs);

  const Walk walk = WalkInNamespace(FClientNs, FClientConfig);

  ASSERT_TRUE(walk.Joined);
  EXPECT_FALSE(walk.RootOpened);
  EXPECT_THAT(walk.Names, IsEmpty());
}

// One walk for everything: each server start costs an election.
TEST_F(SmbNeighbourhood, ListsTheServerOfItsWorkgroupAndDeliversAllItsSharesInBatches) {
  StartServer();
  const auto deadline = std::chrono::steady_clock::now() + BrowseDeadline;
  Walk walk;
  do {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    walk = WalkInNamespace(FClientNs, FClientConfig);
    ASSERT_TRUE(walk.Joined);
  } while (walk.Names.empty() && std::chrono::steady_clock::now() < deadline);

  const std::string server = std::string("\\\\") + ServerName;
  EXPECT_THAT(walk.Names, ElementsAre(server));
  using platform::ResourceDisplayTypeDomain;
  using platform::ResourceDisplayTypeServer;
  using platform::ResourceDisplayTypeShare;
  using platform::ResourceUsageConnectable;
  using platform::ResourceUsageContainer;
  EXPECT_THAT(walk.Delivered, Contains(std::make_tuple(ResourceDisplayTypeDomain,
                                                       ResourceUsageContainer, Workgroup)));
  EXPECT_THAT(walk.Delivered,
              Contains(std::make_tuple(ResourceDisplayTypeServer, ResourceUsageContainer, server)));
  EXPECT_THAT(walk.Delivered,
              Contains(std::make_tuple(ResourceDisplayTypeShare, ResourceUsageConnectable,
                                       server + "\\pub")));

  std::set<std::string> shares;
  for (const auto& entry : walk.Delivered) {
    const std::string& name = std::get<2>(entry);
    if (name.starts_with(server + "\\share-with-a-long-name-")) {
      EXPECT_TRUE(shares.insert(name).second) << name << " delivered twice";
    }
  }
  EXPECT_EQ(shares.size(), static_cast<std::size_t>(ManyShareCount));
  // Asked for all that fit, then at most what the batch before delivered;
  // the first batch filled the buffer before the shares ran out.
  const auto& requested = walk.Requested[server];
  ASSERT_GE(requested.size(), 3u);
  EXPECT_EQ(requested[0], platform::NetEnumAllEntries);
  EXPECT_GT(requested[1], 0);
  EXPECT_LT(requested[1], ManyShareCount);
  EXPECT_TRUE(std::is_sorted(requested.begin() + 1, requested.end(), std::greater<>()))
      << ::testing::PrintToString(requested);
}

// libsmbclient is loaded by the first walk, not linked: a machine without it
// runs everything else, and the walk says what is missing.
TEST(SmbClientLibrary, IsLoadedByTheWalkAndItsAbsenceIsNamed) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "hiding the library needs root";
  }
  const std::string probe =
      (fs::read_symlink("/proc/self/exe").parent_path() / "smb_library_probe").string();
  const platform::ProcessResult present = platform::RunProcess({probe}, std::chrono::seconds(30));
  EXPECT_EQ(present.ExitCode, 0);
  EXPECT_EQ(present.Output, "loaded\n");

  // The file the loader found, from this process's own load of it.
  ASSERT_NE(platform::MakeNetEnumSource(), nullptr);
  void* library = dlopen("libsmbclient.so.0", RTLD_LAZY | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  link_map* map = nullptr;
  ASSERT_EQ(dlinfo(library, RTLD_DI_LINKMAP, &map), 0);
  const std::string file = map->l_name;
  dlclose(library);

  const platform::ProcessResult absent =
      platform::RunProcess({probe, "--hide", file}, std::chrono::seconds(30));
  EXPECT_EQ(absent.ExitCode, 1) << absent.Output;
  EXPECT_THAT(absent.Output,
              ::testing::StartsWith("The network neighbourhood cannot be listed: the SMB client "
                                    "library libsmbclient.so.0 could not be loaded ("));
  EXPECT_THAT(absent.Output,
              ::testing::HasSubstr("). Install the package libsmbclient to list it.\n"));
}

}  // namespace
}  // namespace zandel
