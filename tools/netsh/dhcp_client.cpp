/*
 * Finds an installed DHCP client, spawns it detached from us, and later recognises, stops or
 * questions that process through files kept per interface. StartDhcpClient writes the pid record,
 * and RunningClient, the one reader of it, decides for the other functions whether the recorded
 * process still counts as ours. The lease record is only read and removed here; RunDhclientScript
 * writes it when dhclient runs our netsh as its script. LeaseDnsServers therefore needs both a
 * live client and that record, and a caller that wants the lease has to ask before StopDhcpClient
 * deletes it.
 */
#include "tools/netsh/dhcp_client.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/netsh/messages.h"
#include "tools/netsh/program.h"
#include "tools/netsh/state_files.h"

extern char** environ;

namespace zandel::netsh {
namespace {

namespace fs = std::filesystem;

// In order of preference, since FindClient takes the first one installed. StopOtherDhcpClients
// matches process names against the same list.
constexpr std::array<const char*, 3> ClientPrograms{"dhclient", "dhcpcd", "udhcpc"};

// dhclient's own pid and lease files lie flat in /run under its name, where
// its AppArmor profile lets it write them.
fs::path DhclientFile(const std::string& Interface, std::string_view Suffix) {
  FileFor(Interface, Suffix);  // the same check of the name
  // The namespace id keeps two namespaces that both have an eth0 from sharing one pid or lease
  // file in /run.
  return fs::path("/run") /
         ("dhclient-zandel-" + NamespaceId() + "-" + Interface + std::string(Suffix));
}

std::optional<std::string> FindClient() {
  for (const char* program : ClientPrograms) {
    if (std::optional<std::string> path = FindSystemProgram(program)) {
      return path;
    }
  }
  return std::nullopt;
}

// The kernel ends comm with a newline, which would make every comparison with a program name fail.
std::string FirstLine(std::string Text) {
  if (const std::size_t end = Text.find('\n'); end != std::string::npos) {
    Text.erase(end);
  }
  return Text;
}

// Compares the targets of the two namespace links, which name the namespace by its inode number. A
// process that has ended, or whose link we may not read, gives an error and counts as a stranger.
bool SameNetworkNamespace(const fs::path& Proc) {
  std::error_code error;
  const fs::path ours = fs::read_symlink("/proc/self/ns/net", error);
  const fs::path theirs = fs::read_symlink(Proc / "ns/net", error);
  return !error && ours == theirs;
}

// The two fields of a pid record in the order they are written, the program with the path it was
// started from.
struct Recorded {
  pid_t Pid = 0;
  std::string Program;
};

// The client our pid file names, if it still runs in this namespace: a pid
// left behind may since belong to another process.
std::optional<Recorded> RunningClient(const std::string& Interface) {
  std::istringstream record(ReadText(FileFor(Interface, ".pid")));
  Recorded client;
  // An empty or garbled record counts as no client. A pid of 0 or below must not get through,
  // because kill would take it for a whole process group.
  if (!(record >> client.Pid >> client.Program) || client.Pid <= 0) {
    return std::nullopt;
  }
  const fs::path proc = fs::path("/proc") / std::to_string(client.Pid);
  if (!SameNetworkNamespace(proc) ||
      FirstLine(ReadText(proc / "comm")) != fs::path(client.Program).filename().string()) {
    return std::nullopt;
  }
  return client;
}

std::vector<std::string> ClientArguments(const std::string& Program, const std::string& Interface) {
  const std::string name = fs::path(Program).filename().string();
  // Each runs in the foreground: we detach it ourselves and so know its pid.
  if (name == "dhclient") {
    // With -sf dhclient runs our own program at each lease event, and -e puts the marker into that
    // run's environment. The pid and lease files are named here so that StopDhcpClient can remove
    // the same ones.
    return {Program,  "-4",
            "-d",     "-q",
            "-sf",    OwnProgram(),
            "-e",     std::string(ScriptMarker) + "=1",
            "-pf",    DhclientFile(Interface, ".pid").string(),
            "-lf",    DhclientFile(Interface, ".leases").string(),
            Interface};
  }
  if (name == "dhcpcd") {
    return {Program, "-4", "-B", "-q", Interface};
  }
  // Whatever is neither dhclient nor dhcpcd gets udhcpc's options, so a client added to
  // ClientPrograms needs a branch of its own above.
  return {Program, "-f", "-i", Interface};
}

// Signal 0 delivers nothing and only tests whether the pid can be signalled. A child that has
// ended but was not yet waited for still counts as alive.
bool Alive(pid_t Pid) {
  return kill(Pid, 0) == 0;
}

void EndProcess(pid_t Pid) {
  if (kill(Pid, SIGTERM) != 0) {
    // ESRCH means the process ended before the signal, which is the result wanted.
    if (errno != ESRCH) {
      ThrowSystemError("Cannot stop the DHCP client", errno);
    }
    return;
  }
  using namespace std::chrono_literals;
  // Up to 50 waits of 50 ms give the client 2.5 seconds to end by itself before it is killed.
  for (int wait = 0; wait < 50 && Alive(Pid); ++wait) {
    std::this_thread::sleep_for(50ms);
  }
  if (Alive(Pid)) {
    kill(Pid, SIGKILL);
  }
}

}  // namespace

std::optional<std::string> RunningDhcpClient(const std::string& Interface) {
  if (const std::optional<Recorded> client = RunningClient(Interface)) {
    return fs::path(client->Program).filename().string();
  }
  return std::nullopt;
}

StartedClient StartDhcpClient(const std::string& Interface) {
  const std::optional<std::string> program = FindClient();
  if (!program) {
    throw NetshError(NoDhcpClientText);
  }
  const std::vector<std::string> arguments = ClientArguments(*program, Interface);
  std::vector<char*> argv = SpawnArguments(arguments);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  // Without this the client, which outlives us, would keep our other open descriptors, such as a
  // netlink socket, open as well.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int error =
      posix_spawn(&pid, program->c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno. Throwing here, before the
  // record is written, means that a failed start leaves no pid record behind.
  if (error != 0) {
    ThrowSystemError("Cannot start " + *program, error);
  }
  WriteState(NewFileFor(Interface, ".pid"), std::to_string(pid) + ' ' + *program + '\n');
  return {fs::path(*program).filename().string(), pid};
}

void StopDhcpClient(const std::string& Interface) {
  if (const std::optional<Recorded> client = RunningClient(Interface)) {
    EndProcess(client->Pid);
  }
  // The files go even when no client ran, which clears what a dead one left. The process is ended
  // first, while its pid record can still be read.
  std::error_code ignored;
  fs::remove(FileFor(Interface, ".pid"), ignored);
  fs::remove(FileFor(Interface, ".lease"), ignored);
  for (std::string_view suffix : {".pid", ".leases"}) {
    fs::remove(DhclientFile(Interface, suffix), ignored);
  }
}

int StopOtherDhcpClients(const std::string& Interface) {
  const std::optional<Recorded> ours = RunningClient(Interface);
  int ended = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    // Only the all-digit entries of /proc are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    const std::string command = FirstLine(ReadText(entry.path() / "comm"));
    if ((ours && ours->Pid == pid) ||
        std::find(ClientPrograms.begin(), ClientPrograms.end(), command) == ClientPrograms.end() ||
        !SameNetworkNamespace(entry.path())) {
      continue;
    }
    // The arguments, NUL-separated: a client for this interface names it as one.
    const std::string arguments = ReadText(entry.path() / "cmdline");
    std::size_t start = 0;
    bool forInterface = false;
    // Whole arguments are compared, so a client for eth0.5 does not match eth0. In "dhclient",
    // NUL, "eth0", NUL the first end is 8, the next argument runs from 9 to 13, and start becomes
    // 14, the size, which ends the loop. Without a closing NUL, substr stops at the end of the
    // text.
    while (start < arguments.size()) {
      const std::size_t end = arguments.find('\0', start);
      forInterface = forInterface || arguments.substr(start, end - start) == Interface;
      start = end == std::string::npos ? arguments.size() : end + 1;
    }
    if (forInterface) {
      EndProcess(pid);
      ++ended;
    }
  }
  return ended;
}

std::optional<std::vector<std::string>> LeaseDnsServers(const std::string& Interface) {
  // A lease record can outlast a client that died, so it counts only while the client runs.
  if (!RunningClient(Interface)) {
    return std::nullopt;
  }
  std::error_code error;
  const fs::path lease = FileFor(Interface, ".lease");
  if (!fs::exists(lease, error)) {
    return std::nullopt;
  }
  // A lease without DNS servers is recorded as a bare newline, which gives an empty list here and
  // not nullopt.
  std::istringstream text(ReadText(lease));
  std::vector<std::string> servers;
  for (std::string server; text >> server;) {
    servers.push_back(server);
  }
  return servers;
}

}  // namespace zandel::netsh
