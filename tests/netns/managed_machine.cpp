#include "tests/netns/managed_machine.h"

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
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

constexpr const char* BusConfig =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>system</type>\n"
    "  <listen>unix:path=/run/dbus/system_bus_socket</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow user=\"*\"/>\n"
    "    <allow own=\"*\"/>\n"
    "    <allow send_destination=\"*\"/>\n"
    "    <allow receive_sender=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

constexpr const char* NetworkManagerConfig =
    "[main]\n"
    // Root may change anything without polkit, anyone else nothing.
    "auth-polkit=root-only\n"
    "rc-manager=file\n"
    "dhcp=internal\n"
    "plugins=keyfile\n"
    "[logging]\n"
    "level=INFO\n";

std::string NetworkManagerProgram() {
  return PeersFolder() + "/usr/sbin/NetworkManager";
}

constexpr const char* NetworkdProgram = "/lib/systemd/systemd-networkd";
constexpr const char* PolkitProgram = "/usr/lib/polkit-1/polkitd";

std::string ResolvedProgram() {
  return PeersFolder() + "/lib/systemd/systemd-resolved";
}

constexpr const char* ResolvedUser = "systemd-resolve";
// Quiet on the link: no multicast name lookups of its own.
constexpr const char* ResolvedConfig = "[Resolve]\nLLMNR=no\nMulticastDNS=no\n";

void Write(const fs::path& Path, const std::string& Text) {
  fs::create_directories(Path.parent_path());
  std::ofstream file(Path, std::ios::binary | std::ios::trunc);
  file << Text;
}

// Reads errno only when Done is false, so the failed call has to be the last one that touched it.
void Must(bool Done, const std::string& What) {
  if (!Done) {
    throw std::runtime_error(What + ": " + std::strerror(errno));
  }
}

// The programs share one log, so it is opened for appending. They inherit the caller's process
// group, which is how Stop reaches them although the returned pids are not kept.
pid_t Start(const std::vector<std::string>& Arguments, const std::string& Log) {
  const int log = open(Log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  Must(log >= 0, "cannot open " + Log);
  const Spawned spawned = SpawnProgram(Arguments, log);
  close(log);
  // posix_spawnp returns its error instead of setting errno, so it is copied there for Must to
  // print.
  errno = spawned.Error;
  Must(spawned.Error == 0, "cannot start " + Arguments.front());
  return spawned.Pid;
}

// The folder under /run a service of systemd's writes, made for it as
// systemd makes it.
void MakeServiceFolder(const char* Folder, const char* User) {
  fs::create_directories(Folder);
  // Looked up after /etc is bound, so the user that AddResolvedUser put into the copy is found.
  const passwd* owner = getpwnam(User);
  Must(owner != nullptr && chown(Folder, owner->pw_uid, owner->pw_gid) == 0,
       std::string("cannot give ") + Folder + " to " + User);
}

// resolved's user, which only its package makes, in the machine's /etc: the
// first id from 999 down that neither file uses yet.
void AddResolvedUser(const std::string& Etc) {
  std::vector<std::string> used;
  bool present = false;
  for (const char* file : {"/passwd", "/group"}) {
    std::ifstream lines(Etc + file);
    for (std::string line; std::getline(lines, line);) {
      present = present || line.rfind(std::string(ResolvedUser) + ":", 0) == 0;
      std::istringstream fields(line);
      std::string id;
      // The id is the third field in both files: "daemon:x:1:1:..." gives daemon, then x, then 1.
      for (int field = 0; field < 3; ++field) {
        std::getline(fields, id, ':');
      }
      used.push_back(id);
    }
  }
  if (present) {
    return;
  }
  // User and group ids are searched as one list, since one number serves for both. With 999 and
  // 998 taken, this ends at 997.
  int id = 999;
  while (std::find(used.begin(), used.end(), std::to_string(id)) != used.end()) {
    --id;
  }
  const std::string number = std::to_string(id);
  std::ofstream(Etc + "/passwd", std::ios::app)
      << ResolvedUser << ":x:" << number << ":" << number << "::/:/usr/sbin/nologin\n";
  std::ofstream(Etc + "/group", std::ios::app) << ResolvedUser << ":x:" << number << ":\n";
}

// In the forked holder: becomes the machine and never returns.
// Ready takes one byte once the machine's own /etc and /run are in place.
[[noreturn]] void BecomeMachine(const std::string& Namespace, const std::string& Root,
                                Manager Which, bool Resolved, bool Polkit, int Ready) {
  try {
    setpgid(0, 0);
    const int fd = open(("/run/netns/" + Namespace).c_str(), O_RDONLY | O_CLOEXEC);
    Must(fd >= 0 && setns(fd, CLONE_NEWNET) == 0, "cannot enter " + Namespace);
    close(fd);
    Must(unshare(CLONE_NEWNS) == 0, "cannot make a mount namespace");
    Must(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, "cannot make / private");
    Must(mount((Root + "/etc").c_str(), "/etc", nullptr, MS_BIND, nullptr) == 0,
         "cannot bind /etc");
    for (const char* folder : {"/run", "/var/lib"}) {
      Must(mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") == 0,
           std::string("cannot mount a tmpfs on ") + folder);
    }
    // The namespace's own sysfs, read-only: the managers then take it for a
    // container and wait for no udev.
    Must(
        mount("sysfs", "/sys", "sysfs", MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0,
        "cannot mount /sys");
    Must(write(Ready, "1", 1) == 1, "cannot say the machine is ready");
    close(Ready);
    fs::create_directories("/run/dbus");
    const std::string log = Root + "/machine.log";
    Start({"/usr/bin/dbus-daemon", "--nofork", "--config-file=" + Root + "/bus.conf"}, log);
    for (int wait = 0; wait < 100 && !fs::exists("/run/dbus/system_bus_socket"); ++wait) {
      std::this_thread::sleep_for(20ms);
    }
    if (Polkit) {
      Start({PolkitProgram, "--no-debug"}, log);
    }
    if (Resolved) {
      MakeServiceFolder("/run/systemd/resolve", ResolvedUser);
      Start({ResolvedProgram()}, log);
    }
    if (Which == Manager::NetworkManager) {
      Start({NetworkManagerProgram(), "--no-daemon", "--config=" + Root + "/NetworkManager.conf"},
            log);
    } else if (Which == Manager::Networkd) {
      for (const char* folder : {"/run/systemd/netif", "/run/systemd/netif/links",
                                 "/run/systemd/netif/leases", "/run/systemd/netif/lldp"}) {
        MakeServiceFolder(folder, "systemd-network");
      }
      Start({NetworkdProgram}, log);
    }
    for (;;) {
      pause();
    }
  } catch (const std::exception& error) {
    std::ofstream(Root + "/machine.log", std::ios::app) << error.what() << '\n';
    // Skips the exit handlers and destructors that the fork copied from the test process.
    _exit(2);
  }
}

}  // namespace

std::string PeersFolder() {
  return ZANDEL_PEERS_FOLDER;
}

std::string OwnerTestName(Manager Which) {
  switch (Which) {
    case Manager::NetworkManager:
      return "NetworkManager";
    case Manager::Networkd:
      return "Networkd";
    case Manager::None:
      break;
  }
  return "Kernel";
}

std::string ManagedMachine::WhyNotAvailable(Manager Which, bool Resolved, bool Polkit) {
  if (Polkit && (access(PolkitProgram, X_OK) != 0 || getpwnam("nobody") == nullptr ||
                 RunProgram({"pkexec", "--version"}).ExitCode != 0)) {
    return "polkitd or pkexec is not installed";
  }
  if (Which == Manager::NetworkManager && access(NetworkManagerProgram().c_str(), X_OK) != 0) {
    return "NetworkManager is not unpacked in " + PeersFolder() + " (scripts/install-deps test)";
  }
  if (Resolved && access(ResolvedProgram().c_str(), X_OK) != 0) {
    return "systemd-resolved is not unpacked in " + PeersFolder() + " (scripts/install-deps test)";
  }
  if (Which == Manager::Networkd && access(NetworkdProgram, X_OK) != 0) {
    return "systemd-networkd is not installed";
  }
  if (RunProgram({"dbus-daemon", "--version"}).ExitCode != 0) {
    return "dbus-daemon is not installed";
  }
  return {};
}

ManagedMachine::ManagedMachine(const NetnsPair& Pair, Manager Which, bool Resolved,
                               const std::optional<std::string>& PolkitRules)
    // Outside /run and /var/lib, which the machine covers with its own.
    : FRoot("/var/tmp/" + Pair.Client() + "-machine") {
  fs::create_directories(FRoot + "/etc");
  // Everything of /etc but netns/, where the namespaces of tests running
  // beside this one come and go while it is copied.
  std::vector<std::string> copy{"cp", "-a"};
  for (const fs::directory_entry& entry : fs::directory_iterator("/etc")) {
    if (entry.path().filename() != "netns") {
      copy.push_back(entry.path().string());
    }
  }
  copy.push_back(FRoot + "/etc/");
  const ProgramResult copied = RunProgram(copy);
  if (copied.ExitCode != 0) {
    throw std::runtime_error("cannot copy /etc: " + copied.Output);
  }
  // The machine's own resolver file: a plain file as a desktop's is, or the
  // link to resolved's stub.
  fs::remove(FRoot + "/etc/resolv.conf");
  if (Resolved) {
    fs::create_symlink("../run/systemd/resolve/stub-resolv.conf", FRoot + "/etc/resolv.conf");
    AddResolvedUser(FRoot + "/etc");
    Write(FRoot + "/etc/systemd/resolved.conf", ResolvedConfig);
  } else {
    Write(FRoot + "/etc/resolv.conf", NetnsPair::InitialResolver);
  }
  Write(FRoot + "/bus.conf", BusConfig);
  if (PolkitRules) {
    // Read before the system's rules in /usr/share, which polkitd reads after.
    fs::remove_all(FRoot + "/etc/polkit-1/rules.d");
    Write(FRoot + "/etc/polkit-1/rules.d/10-zandel-test.rules", *PolkitRules);
  }
  const std::string link = NetnsPair::ClientInterface;
  if (Which == Manager::NetworkManager) {
    fs::remove_all(FRoot + "/etc/NetworkManager");
    Write(FRoot + "/NetworkManager.conf", NetworkManagerConfig);
  } else {
    fs::remove_all(FRoot + "/etc/systemd/network");
    if (Which == Manager::Networkd) {
      Write(FRoot + "/etc/systemd/network/50-" + link + ".network",
            "[Match]\nName=" + link + "\n\n[Network]\nDHCP=ipv4\n");
    }
  }
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  FHolder = fork();
  if (FHolder < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (FHolder == 0) {
    close(ready[0]);
    BecomeMachine(Pair.Client(), FRoot, Which, Resolved, PolkitRules.has_value(), ready[1]);
  }
  close(ready[1]);
  setpgid(FHolder, FHolder);
  try {
    // Until then the holder's files are this machine's own: nothing may be
    // made or removed through Outside.
    char byte = 0;
    ssize_t count = 0;
    while ((count = read(ready[0], &byte, 1)) < 0 && errno == EINTR) {
    }
    close(ready[0]);
    if (count != 1) {
      std::ifstream log(FRoot + "/machine.log");
      std::ostringstream text;
      text << log.rdbuf();
      throw std::runtime_error("the machine did not start: " + text.str());
    }
    if (PolkitRules) {
      WaitForService("org.freedesktop.PolicyKit1");
    }
    if (Resolved) {
      WaitForService("org.freedesktop.resolve1");
    }
    if (Which == Manager::NetworkManager) {
      WaitForService("org.freedesktop.NetworkManager");
    } else if (Which == Manager::Networkd) {
      WaitForService("org.freedesktop.network1");
    }
  } catch (...) {
    Stop();
    throw;
  }
}

// Asks up to 100 times with 100 ms between, so at least 10 seconds pass before it gives up. The
// log goes into the exception because the constructor's Stop then deletes it.
void ManagedMachine::WaitForService(const std::string& BusName) const {
  // Up once it holds its name on the machine's bus.
  for (int wait = 0; wait < 100; ++wait) {
    const ProgramResult names =
        Run({"dbus-send", "--system", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"});
    // dbus-send prints each name in quotes, so including them matches the whole name and not a
    // part of a longer one.
    if (names.Output.find("\"" + BusName + "\"") != std::string::npos) {
      return;
    }
    std::this_thread::sleep_for(100ms);
  }
  std::ifstream log(FRoot + "/machine.log");
  std::ostringstream text;
  text << log.rdbuf();
  throw std::runtime_error(BusName + " did not start: " + text.str());
}

ManagedMachine::~ManagedMachine() {
  Stop();
}

void ManagedMachine::Stop() {
  if (FHolder > 0) {
    // The negative pid addresses the whole group, daemons included. waitpid then reaps the holder,
    // and -1 keeps a second call from signalling a pid that may be in use again.
    kill(-FHolder, SIGKILL);
    waitpid(FHolder, nullptr, 0);
    FHolder = -1;
  }
  std::error_code ignored;
  fs::remove_all(FRoot, ignored);
}

std::vector<std::string> ManagedMachine::Inside(std::vector<std::string> Arguments) const {
  Arguments.insert(Arguments.begin(),
                   {"nsenter", "--target", std::to_string(FHolder), "--mount", "--net", "--"});
  return Arguments;
}

ProgramResult ManagedMachine::Run(std::vector<std::string> Arguments) const {
  return RunProgram(Inside(std::move(Arguments)));
}

ProgramResult ManagedMachine::Tool(const std::string& Name,
                                   std::vector<std::string> Arguments) const {
  Arguments.insert(Arguments.begin(), ProgramFolder() + "/" + Name);
  return Run(std::move(Arguments));
}

std::string ManagedMachine::Outside(const std::string& Path) const {
  const std::string proc = "/proc/" + std::to_string(FHolder);
  std::error_code theirsError;
  std::error_code oursError;
  const fs::path theirs = fs::read_symlink(proc + "/ns/mnt", theirsError);
  const fs::path ours = fs::read_symlink("/proc/self/ns/mnt", oursError);
  if (FHolder <= 0 || theirsError || oursError || theirs == ours) {
    throw std::logic_error("refusing to reach " + Path + " outside the machine");
  }
  return proc + "/root" + Path;
}

std::string ManagedMachine::File(const std::string& Path) const {
  std::ifstream file(Outside(Path), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace zandel::netns
