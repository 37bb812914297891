#include "tools/netsh/dhcp_client.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/posix/program_path.h"
#include "tools/netsh/messages.h"

extern char** environ;

namespace zandel::netsh {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> ClientPrograms{"dhclient", "dhcpcd", "udhcpc"};

std::string NamespaceId() {
  struct stat info {};
  if (stat("/proc/self/ns/net", &info) != 0) {
    ThrowSystemError("Cannot identify the network namespace", errno);
  }
  return "net-" + std::to_string(info.st_ino);
}

fs::path RuntimeFolder() {
  return fs::path("/run/zandel-netsh") / NamespaceId();
}

void MakeFolder(const fs::path& Folder) {
  for (const fs::path& path : {Folder.parent_path(), Folder}) {
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
      ThrowSystemError("Cannot create " + path.string(), errno);
    }
  }
}

// An interface name never holds a slash, but the name comes from the command line.
fs::path FileFor(const std::string& Interface, std::string_view Suffix) {
  if (Interface.empty() || Interface.find('/') != std::string::npos || Interface[0] == '.') {
    throw NetshError(UnknownInterfaceText(Interface));
  }
  return RuntimeFolder() / (Interface + std::string(Suffix));
}

// dhclient's own pid and lease files lie flat in /run under its name, where
// its AppArmor profile lets it write them.
fs::path DhclientFile(const std::string& Interface, std::string_view Suffix) {
  FileFor(Interface, Suffix);  // the same check of the name
  return fs::path("/run") /
         ("dhclient-zandel-" + NamespaceId() + "-" + Interface + std::string(Suffix));
}

std::string ReadText(const fs::path& Path) {
  std::ifstream file(Path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::optional<std::string> FindProgram() {
  std::vector<std::string> folders = platform::PathFolders();
  // Clients live in sbin, which a user's PATH often lacks.
  folders.insert(folders.end(), {"/usr/local/sbin", "/usr/sbin", "/sbin"});
  for (const char* program : ClientPrograms) {
    int error = 0;
    if (std::optional<std::string> path = platform::FindExecutable(program, folders, error)) {
      return path;
    }
  }
  return std::nullopt;
}

struct Recorded {
  pid_t Pid = 0;
  std::string Program;
};

// The client our pid file names, if it still runs in this namespace: a pid
// left behind may since belong to another process.
std::optional<Recorded> RunningClient(const std::string& Interface) {
  std::istringstream record(ReadText(FileFor(Interface, ".pid")));
  Recorded client;
  if (!(record >> client.Pid >> client.Program) || client.Pid <= 0) {
    return std::nullopt;
  }
  const fs::path proc = fs::path("/proc") / std::to_string(client.Pid);
  std::string command = ReadText(proc / "comm");
  if (!command.empty() && command.back() == '\n') {
    command.pop_back();
  }
  std::error_code error;
  const fs::path ours = fs::read_symlink("/proc/self/ns/net", error);
  const fs::path theirs = fs::read_symlink(proc / "ns/net", error);
  if (error || ours != theirs || command != fs::path(client.Program).filename().string()) {
    return std::nullopt;
  }
  return client;
}

std::vector<std::string> ClientArguments(const std::string& Program, const std::string& Interface) {
  const std::string name = fs::path(Program).filename().string();
  // Each runs in the foreground: we detach it ourselves and so know its pid.
  if (name == "dhclient") {
    return {Program,  "-4",
            "-d",     "-q",
            "-pf",    DhclientFile(Interface, ".pid").string(),
            "-lf",    DhclientFile(Interface, ".leases").string(),
            Interface};
  }
  if (name == "dhcpcd") {
    return {Program, "-4", "-B", "-q", Interface};
  }
  return {Program, "-f", "-i", Interface};
}

bool Alive(pid_t Pid) {
  return kill(Pid, 0) == 0;
}

}  // namespace

bool DhcpClientRunning(const std::string& Interface) {
  return RunningClient(Interface).has_value();
}

StartedClient StartDhcpClient(const std::string& Interface) {
  const std::optional<std::string> program = FindProgram();
  if (!program) {
    throw NetshError(NoDhcpClientText);
  }
  MakeFolder(RuntimeFolder());
  const std::vector<std::string> arguments = ClientArguments(*program, Interface);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int error =
      posix_spawn(&pid, program->c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    ThrowSystemError("Cannot start " + *program, error);
  }
  std::ofstream(FileFor(Interface, ".pid")) << pid << ' ' << *program << '\n';
  return {fs::path(*program).filename().string(), pid};
}

bool DhcpClientBusy(pid_t Pid) {
  const std::string id = std::to_string(Pid);
  std::ifstream children("/proc/" + id + "/task/" + id + "/children");
  std::string child;
  return static_cast<bool>(children >> child);
}

void StopDhcpClient(const std::string& Interface) {
  if (const std::optional<Recorded> client = RunningClient(Interface)) {
    if (kill(client->Pid, SIGTERM) != 0 && errno != ESRCH) {
      ThrowSystemError("Cannot stop the DHCP client", errno);
    }
    using namespace std::chrono_literals;
    for (int wait = 0; wait < 50 && Alive(client->Pid); ++wait) {
      std::this_thread::sleep_for(50ms);
    }
    if (Alive(client->Pid)) {
      kill(client->Pid, SIGKILL);
    }
  }
  std::error_code ignored;
  fs::remove(FileFor(Interface, ".pid"), ignored);
  for (std::string_view suffix : {".pid", ".leases"}) {
    fs::remove(DhclientFile(Interface, suffix), ignored);
  }
}

std::optional<std::vector<std::string>> LeaseDnsServers(const std::string& Interface) {
  const std::optional<Recorded> client = RunningClient(Interface);
  if (!client || fs::path(client->Program).filename() != "dhclient") {
    return std::nullopt;
  }
  return DnsServersOfLeases(ReadText(DhclientFile(Interface, ".leases")));
}

std::vector<std::string> DnsServersOfLeases(std::string_view Text) {
  constexpr std::string_view Option = "option domain-name-servers ";
  const std::size_t start = Text.rfind(Option);
  if (start == std::string_view::npos) {
    return {};
  }
  std::string_view list = Text.substr(start + Option.size());
  list = list.substr(0, list.find(';'));
  std::vector<std::string> servers;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view server = list.substr(0, comma);
    while (!server.empty() && (server.front() == ' ' || server.front() == '\t')) {
      server.remove_prefix(1);
    }
    while (!server.empty() && (server.back() == ' ' || server.back() == '\t')) {
      server.remove_suffix(1);
    }
    if (netlink::ParseIpv4(server)) {
      servers.emplace_back(server);
    }
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return servers;
}

}  // namespace zandel::netsh
