/*
 * Runs programs and gives each test a pair of network namespaces joined by a veth link, with a
 * DHCP server at the far end when asked. Names carry the pid of the run that made them, which is
 * how a later run tells abandoned namespaces and folders from those still in use. Programs enter a
 * namespace through ip netns exec; a callback enters the client one in a forked child, which sends
 * its strings back over a pipe. One removal routine serves the failed constructor, the destructor
 * and the clean-up of leftovers, so it accepts pairs that are only partly there.
 */
#include "tests/netns/netns_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace zandel::netns {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where our netsh keeps the files of the DHCP clients it starts, one folder
// per network namespace, named after the namespace's inode ("net-<inode>").
const fs::path NetshRuntime = "/run/zandel-netsh";
const fs::path ScratchRoot = "/run/zandel-netns-tests";

}  // namespace

// Starts the program without waiting; the caller reaps Pid, which means something only when Error
// is 0. OutputFd stays the caller's to close, and a negative one discards the output.
Spawned SpawnProgram(const std::vector<std::string>& Arguments, int OutputFd) {
  std::vector<char*> argv;
  argv.reserve(Arguments.size() + 1);
  for (const std::string& argument : Arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (OutputFd >= 0) {
    // The copies lose the close-on-exec flag, so a descriptor opened with O_CLOEXEC reaches the
    // program only as its 1 and 2.
    posix_spawn_file_actions_adddup2(&actions, OutputFd, 1);
    posix_spawn_file_actions_adddup2(&actions, OutputFd, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  Spawned spawned;
  spawned.Error = posix_spawnp(&spawned.Pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned;
}

namespace {

void Check(const ProgramResult& Result, const std::vector<std::string>& Arguments) {
  if (Result.ExitCode != 0) {
    std::string line;
    for (const std::string& argument : Arguments) {
      line += argument + " ";
    }
    throw std::runtime_error(line + "failed (" + std::to_string(Result.ExitCode) +
                             "): " + Result.Output);
  }
}

void MustRun(const std::vector<std::string>& Arguments) {
  Check(RunProgram(Arguments), Arguments);
}

void WriteFile(const fs::path& Path, const std::string& Text) {
  std::ofstream file(Path, std::ios::binary | std::ios::trunc);
  file << Text;
  if (!file) {
    throw std::runtime_error("cannot write " + Path.string());
  }
}

bool Alive(pid_t Pid) {
  return kill(Pid, 0) == 0 || errno != ESRCH;
}

// The pid of the test run that made a namespace: "zndt-<pid>-<n>-c".
pid_t CreatorOf(const std::string& Name) {
  const std::string rest = Name.substr(std::string(NetnsPair::NamePrefix).size());
  try {
    // stol stops at the first character that is no digit: "4242-1-c" gives 4242. Without a number
    // it throws, and 0 tells RemoveLeftovers that no running process owns the name.
    return static_cast<pid_t>(std::stol(rest));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Standard output and error arrive mixed in Output. Once the program has started, ExitCode is its
// own only if it ended by itself in time; a signal or the time limit gives -1.
ProgramResult RunProgram(const std::vector<std::string>& Arguments,
                         std::chrono::seconds TimeLimit) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    return {};
  }
  const Spawned spawned = SpawnProgram(Arguments, fds[1]);
  // While this copy of the write end stayed open, read would never see the end of the output.
  close(fds[1]);
  ProgramResult result;
  if (spawned.Error != 0) {
    close(fds[0]);
    result.Output = "cannot start " + Arguments.front();
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + TimeLimit;
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd wait{fds[0], POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
      break;
    }
    char buffer[4096];
    const ssize_t count = read(fds[0], buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    // 0 comes when every process holding the write end has closed it, which includes children the
    // program left running.
    if (count <= 0) {
      break;
    }
    result.Output.append(buffer, static_cast<std::size_t>(count));
  }
  close(fds[0]);
  if (timedOut) {
    kill(spawned.Pid, SIGKILL);
  }
  int status = 0;
  waitpid(spawned.Pid, &status, 0);
  result.ExitCode = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ProgramFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().string();
}

std::string WhyNotRunnable() {
  if (geteuid() != 0) {
    return "the network namespace tests need root";
  }
  if (RunProgram({"ip", "netns", "list"}).ExitCode != 0) {
    return "ip netns is not available";
  }
  for (const char* tool : {"netsh", "ipconfig"}) {
    if (access((ProgramFolder() + "/" + tool).c_str(), X_OK) != 0) {
      return std::string("our ") + tool + " is not built beside the tests";
    }
  }
  return {};
}

NetnsPair::NetnsPair() {
  static int count = 0;
  // Process 4242 names its first pair zndt-4242-1-c and zndt-4242-1-s; the counter keeps further
  // pairs of the same run apart.
  const std::string stem = NamePrefix + std::to_string(getpid()) + "-" + std::to_string(++count);
  FClient = stem + "-c";
  FServer = stem + "-s";
  FScratch = (ScratchRoot / stem).string();
  try {
    for (const std::string& name : {FClient, FServer}) {
      MustRun({"ip", "netns", "add", name});
      // ip netns exec binds the files of this folder over those in /etc, so what a program writes
      // into /etc/resolv.conf lands here and not in the machine's own file.
      fs::create_directories("/etc/netns/" + name);
      WriteFile("/etc/netns/" + name + "/resolv.conf", InitialResolver);
      MustRun({"ip", "-n", name, "link", "set", "lo", "up"});
    }
    // Made inside the client namespace, so the pair never appears on this machine.
    MustRun({"ip", "-n", FClient, "link", "add", ClientInterface, "type", "veth", "peer", "name",
             ServerInterface, "netns", FServer});
    MustRun({"ip", "-n", FServer, "addr", "add", std::string(ServerAddress) + "/24", "dev",
             ServerInterface});
    MustRun({"ip", "-n", FServer, "link", "set", ServerInterface, "up"});
    fs::create_directories(FScratch);
  } catch (...) {
    // No destructor runs after a throw here. Remove copes with a namespace that was not made yet.
    Remove(FClient);
    Remove(FServer);
    fs::remove_all(FScratch);
    throw;
  }
}

NetnsPair::~NetnsPair() {
  if (FDhcpServer > 0) {
    kill(FDhcpServer, SIGKILL);
    waitpid(FDhcpServer, nullptr, 0);
  }
  Remove(FClient);
  Remove(FServer);
  std::error_code ignored;
  fs::remove_all(FScratch, ignored);
}

void NetnsPair::Remove(const std::string& Name) {
  std::error_code ignored;
  const fs::path mount = fs::path("/run/netns") / Name;
  if (fs::exists(mount)) {
    // A DHCP client our netsh left running would keep the namespace alive.
    std::istringstream pids(RunProgram({"ip", "netns", "pids", Name}).Output);
    for (pid_t pid = 0; pids >> pid;) {
      kill(pid, SIGKILL);
      for (int wait = 0; wait < 100 && Alive(pid) && fs::exists("/proc/" + std::to_string(pid));
           ++wait) {
        std::this_thread::sleep_for(10ms);
      }
    }
    // The inode can be read only while the mount exists, so the files named after it go before the
    // namespace is deleted.
    struct stat info {};
    if (stat(mount.c_str(), &info) == 0) {
      // Inode 4026532500 gives net-4026532500, and the dash after it in the dhclient prefix keeps
      // a longer number from matching.
      const std::string id = "net-" + std::to_string(info.st_ino);
      fs::remove_all(NetshRuntime / id, ignored);
      // dhclient's own pid and lease files, flat in /run.
      const std::string dhclientPrefix = "dhclient-zandel-" + id + "-";
      for (const auto& entry : fs::directory_iterator("/run", ignored)) {
        if (entry.path().filename().string().rfind(dhclientPrefix, 0) == 0) {
          fs::remove(entry.path(), ignored);
        }
      }
    }
    RunProgram({"ip", "netns", "del", Name});
  }
  // Outside the condition, so a folder whose namespace is already gone is removed too.
  fs::remove_all(fs::path("/etc/netns") / Name, ignored);
}

// Call it before this run makes a pair: names with its own pid count as leftovers of an earlier
// process that had the same number.
void NetnsPair::RemoveLeftovers() {
  std::error_code ignored;
  const std::string prefix = NamePrefix;
  // /var/tmp holds the copies of /etc that managed machines (managed_machine.h) ran on.
  for (const fs::path& folder :
       {fs::path("/run/netns"), fs::path("/etc/netns"), ScratchRoot, fs::path("/var/tmp")}) {
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) {
        continue;
      }
      const pid_t creator = CreatorOf(name);
      if (creator > 0 && creator != getpid() && Alive(creator)) {
        continue;  // another run's, still going
      }
      if (folder == ScratchRoot || folder == "/var/tmp") {
        fs::remove_all(entry.path(), ignored);
      } else {
        Remove(name);
      }
    }
  }
}

ProgramResult NetnsPair::InClient(std::vector<std::string> Arguments) const {
  Arguments.insert(Arguments.begin(), {"ip", "netns", "exec", FClient});
  return RunProgram(Arguments);
}

ProgramResult NetnsPair::InServer(std::vector<std::string> Arguments) const {
  Arguments.insert(Arguments.begin(), {"ip", "netns", "exec", FServer});
  return RunProgram(Arguments);
}

ProgramResult NetnsPair::Tool(const std::string& Name, std::vector<std::string> Arguments) const {
  // Our netsh changes whatever connection it is pointed at: never outside
  // the namespace made for the test.
  if (FClient.rfind(NamePrefix, 0) != 0 || !fs::exists(fs::path("/run/netns") / FClient)) {
    throw std::logic_error("refusing to run " + Name + " outside the test's namespace");
  }
  Arguments.insert(Arguments.begin(), ProgramFolder() + "/" + Name);
  return InClient(std::move(Arguments));
}

namespace {

void WriteAll(int Fd, const std::string& Text) {
  std::size_t written = 0;
  while (written < Text.size()) {
    const ssize_t count = write(Fd, Text.data() + written, Text.size() - written);
    if (count <= 0) {
      if (count < 0 && errno == EINTR) {
        continue;
      }
      return;
    }
    written += static_cast<std::size_t>(count);
  }
}

// Each text as its length, a newline and its bytes.
std::string Encode(const std::vector<std::string>& Texts) {
  // The length lets a text hold newlines itself: the texts "ab" and "" become 2, newline, ab, 0,
  // newline.
  std::string encoded;
  for (const std::string& text : Texts) {
    encoded += std::to_string(text.size()) + "\n" + text;
  }
  return encoded;
}

// Takes only what Encode made. From the 6 bytes of that example, the first round finds the newline
// at 1 and size 2, takes ab and drops 1 + 1 + 2 = 4 bytes; the remaining 2 give the empty text.
std::vector<std::string> Decode(std::string_view Encoded) {
  std::vector<std::string> texts;
  while (!Encoded.empty()) {
    const std::size_t newline = Encoded.find('\n');
    const std::size_t size = std::stoul(std::string(Encoded.substr(0, newline)));
    texts.emplace_back(Encoded.substr(newline + 1, size));
    Encoded.remove_prefix(newline + 1 + size);
  }
  return texts;
}

// In the child: what "ip netns exec" does before it starts the program.
void EnterNamespace(const std::string& Name) {
  const int fd = open(("/run/netns/" + Name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || setns(fd, CLONE_NEWNET) != 0) {
    throw std::runtime_error("cannot enter " + Name);
  }
  close(fd);
  // As a slave, the new mount namespace passes no mounts back, so the bind below covers
  // /etc/resolv.conf for this child alone.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_SLAVE | MS_REC, nullptr) != 0) {
    throw std::runtime_error("cannot make a mount namespace");
  }
  const std::string resolver = "/etc/netns/" + Name + "/resolv.conf";
  if (mount(resolver.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
    throw std::runtime_error("cannot bind " + resolver);
  }
}

}  // namespace

std::vector<std::string> NetnsPair::InClientProcess(
    const std::function<std::vector<std::string>()>& Body) const {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  // The child works on a copy of the memory: what Body changes in captured variables is lost, and
  // only the strings it returns come back.
  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (child == 0) {
    close(fds[0]);
    int code = 0;
    std::string reply;
    try {
      EnterNamespace(FClient);
      reply = Encode(Body());
    } catch (const std::exception& error) {
      reply = error.what();
      code = 2;
    }
    WriteAll(fds[1], reply);
    // Leaves without exit handlers or destructors, so the child's copy of this object does not
    // remove the namespaces that the parent still uses.
    _exit(code);
  }
  close(fds[1]);
  std::string reply;
  char buffer[4096];
  // Read to the end before waitpid: a reply larger than the pipe holds would block the child in
  // write while the parent waited for its exit.
  for (ssize_t count; (count = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    reply.append(buffer, static_cast<std::size_t>(count));
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // After a failure the reply is the plain error text and not Encode's form, so it must not reach
  // Decode.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("the child in " + FClient + " failed: " + reply);
  }
  return Decode(reply);
}

std::string NetnsPair::ClientResolver() const {
  std::ifstream file("/etc/netns/" + FClient + "/resolv.conf", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void NetnsPair::StartDhcpServer() {
  const std::string pidFile = FScratch + "/dnsmasq.pid";
  const Spawned spawned =
      SpawnProgram({"ip",
                    "netns",
                    "exec",
                    FServer,
                    "dnsmasq",
                    "--keep-in-foreground",
                    "--conf-file=/dev/null",
                    "--no-hosts",
                    "--no-resolv",
                    "--port=0",
                    "--bind-interfaces",
                    std::string("--interface=") + ServerInterface,
                    "--except-interface=lo",
                    "--dhcp-authoritative",
                    "--no-ping",
                    "--dhcp-range=10.77.0.100,10.77.0.110,255.255.255.0,2m",
                    "--dhcp-option=option:T1," + std::to_string(RenewalSeconds) + "s",
                    "--dhcp-option=option:T2," + std::to_string(RenewalSeconds + 5) + "s",
                    "--dhcp-option=option:router,10.77.0.1",
                    "--dhcp-option=option:dns-server,10.77.0.53,10.77.0.54",
                    "--user=root",
                    "--group=root",
                    "--dhcp-leasefile=" + FScratch + "/leases",
                    "--pid-file=" + pidFile,
                    "--log-facility=" + FScratch + "/dnsmasq.log"},
                   -1);
  if (spawned.Error != 0) {
    throw std::runtime_error("cannot start dnsmasq");
  }
  // ip netns exec turns into dnsmasq without forking, so this is dnsmasq's own pid, which the
  // destructor kills.
  FDhcpServer = spawned.Pid;
  // dnsmasq writes its pid file once its sockets are bound.
  for (int wait = 0; wait < 100; ++wait) {
    if (fs::exists(pidFile)) {
      return;
    }
    if (waitpid(FDhcpServer, nullptr, WNOHANG) == FDhcpServer) {
      // The call above has reaped it; 0 keeps the destructor from signalling a pid that may belong
      // to another process by now.
      FDhcpServer = 0;
      throw std::runtime_error("dnsmasq ended at once");
    }
    std::this_thread::sleep_for(50ms);
  }
  throw std::runtime_error("dnsmasq did not start listening");
}

}  // namespace zandel::netns
