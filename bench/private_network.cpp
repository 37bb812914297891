#include "bench/private_network.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/bare_process.h"

namespace zandel::bench {

namespace {

const char* const Ip = "/usr/sbin/ip";
const char* const FallbackIp = "/sbin/ip";

void IpCommand(const std::vector<std::string>& Arguments) {
  std::vector<std::string> argv{"ip"};
  argv.insert(argv.end(), Arguments.begin(), Arguments.end());
  MustRun(IpProgram(), argv);
}

// Reads errno, so call it right after the failing call.
std::string Why(const char* What) {
  return std::string(What) + ": " + std::strerror(errno);
}

}  // namespace

std::string IpProgram() {
  return access(Ip, X_OK) == 0 ? Ip : FallbackIp;
}

std::string EnterPrivateNetwork(bool PrivateFiles) {
  if (geteuid() != 0) {
    return "needs root for a network namespace";
  }
  // Read before any mount, since /etc/resolv.conf may be a link into /run, which the tmpfs below
  // covers.
  std::string resolver;
  if (PrivateFiles) {
    std::ifstream file("/etc/resolv.conf");
    std::ostringstream text;
    text << file.rdbuf();
    resolver = text.str();
  }
  if (unshare(CLONE_NEWNET | (PrivateFiles ? CLONE_NEWNS : 0)) != 0) {
    return Why("unshare");
  }
  IpCommand({"link", "set", "lo", "up"});
  if (!PrivateFiles) {
    return {};
  }
  // Nothing mounted from here on is seen outside.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return Why("mount --make-rprivate /");
  }
  if (mount("zandel-bench", "/run", "tmpfs", 0, "mode=0755") != 0) {
    return Why("mount tmpfs /run");
  }
  const std::string copy = "/run/zandel-bench-resolv.conf";
  std::ofstream(copy) << resolver;
  if (mount(copy.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
    return Why("mount --bind resolv.conf");
  }
  return {};
}

std::vector<std::string> AddInterfaces(int Count) {
  std::vector<std::string> names;
  const bool dummy = BareRun(IpProgram(), {"ip", "link", "add", "zbench0", "type", "dummy"}) == 0;
  if (dummy) {
    IpCommand({"link", "del", "zbench0"});
  }
  for (int i = 0; i < Count; ++i) {
    const std::string name = "zbench" + std::to_string(i);
    if (dummy) {
      IpCommand({"link", "add", name, "type", "dummy"});
    } else if (i % 2 == 0) {
      const std::string peer = "zbench" + std::to_string(i + 1);
      if (i + 1 < Count) {
        IpCommand({"link", "add", name, "type", "veth", "peer", "name", peer});
      } else {
        // An odd count: the last pair's other end is left unnumbered and down.
        IpCommand({"link", "add", name, "type", "veth", "peer", "name", "zbenchx"});
      }
    }
    names.push_back(name);
  }
  // A veth pair's two ends are one host here: each answers ARP only for its
  // own addresses, as two machines would, so that our netsh's probe of an
  // address the other end holds finds nobody else using it.
  std::ofstream("/proc/sys/net/ipv4/conf/all/arp_ignore") << "1\n";
  for (int i = 0; i < Count; ++i) {
    IpCommand({"addr", "add", "10.77." + std::to_string(i) + ".2/24", "dev", names[i]});
    IpCommand({"link", "set", names[i], "up"});
  }
  IpCommand({"route", "add", "default", "via", "10.77.0.1"});
  return names;
}

}  // namespace zandel::bench
