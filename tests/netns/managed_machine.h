#pragma once
// The client namespace of a NetnsPair made into a machine that a network
// manager runs: NetworkManager or systemd-networkd, and systemd-resolved
// where asked, inside the namespace and a private mount namespace of its own
// (tmpfs over /run and /var/lib, a copy of /etc over /etc, /sys read-only, a
// private D-Bus system bus), so none ever runs on this machine itself.
// NetworkManager's and resolved's files are unpacked into the build
// (scripts/install-deps), never installed. Needs root; used by one thread.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/netns/netns_pair.h"

namespace zandel::netns {

// None: nobody manages the link (our netsh changes the kernel's state).
enum class Manager { NetworkManager, Networkd, None };

class ManagedMachine {
 public:
  // The link's first settings are DHCP, as a desktop's or server's are, when
  // a manager runs. With Resolved, systemd-resolved keeps the DNS servers and
  // /etc/resolv.conf leads to its stub file, as on Ubuntu.
  // With PolkitRules, polkitd answers on the machine's bus, those rules
  // (JavaScript, empty for none) before the system's.
  ManagedMachine(const NetnsPair& Pair, Manager Which, bool Resolved = false,
                 const std::optional<std::string>& PolkitRules = std::nullopt);
  ~ManagedMachine();
  ManagedMachine(const ManagedMachine&) = delete;
  ManagedMachine& operator=(const ManagedMachine&) = delete;

  // Why the programs' files are not there, or empty when they are.
  static std::string WhyNotAvailable(Manager Which, bool Resolved = false, bool Polkit = false);

  // Runs the program inside the machine (its network and mount namespaces).
  ProgramResult Run(std::vector<std::string> Arguments) const;
  // The command line that runs the program inside the machine.
  std::vector<std::string> Inside(std::vector<std::string> Arguments) const;
  // Our netsh or ipconfig from the test's folder, inside the machine.
  ProgramResult Tool(const std::string& Name, std::vector<std::string> Arguments) const;
  // A file as the machine sees it.
  std::string File(const std::string& Path) const;
  // Where the machine's own Path is reached from outside it, for making
  // and looking at files and links there.
  std::string Outside(const std::string& Path) const;

 private:
  void WaitForService(const std::string& BusName) const;
  void Stop();

  pid_t FHolder = -1;  // leads the machine's process group
  std::string FRoot;   // the machine's /etc copy and configuration files
};

// Where scripts/install-deps unpacked NetworkManager and systemd-resolved.
std::string PeersFolder();

// The owner's name in a parameterised test's name: "NetworkManager",
// "Networkd", "Kernel".
std::string OwnerTestName(Manager Which);

}  // namespace zandel::netns
