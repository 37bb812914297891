// Our netsh as Apply's first command runs it: a static address, mask and
// gateway on a link nobody manages (no system bus, no NetworkManager, no
// systemd-networkd), in a network and mount namespace of the benchmark's own,
// against what the kernel's own tool does for the same change, run bare:
// "ip addr replace" and "ip route replace". Both started the same way (spawn,
// read, wait), in turn. Target: at most 2 times.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bare_process.h"
#include "bench/bench_report.h"
#include "bench/private_network.h"
#include "netconfig/netsh_commands.h"
#include "platform/command_line.h"

namespace zandel::bench {
namespace {

int Run() {
  TRow row;
  row.Measure = "our netsh, static address on an unmanaged link";
  row.Reference = "ip addr replace + ip route replace, bare";
  row.Unit = "x";
  row.Target = 2;
  try {
    if (const std::string why = EnterPrivateNetwork(true); !why.empty()) {
      throw std::runtime_error(why);
    }
    const std::string link = AddInterfaces(1).front();
    const std::string netsh = OwnFolder() + "/netsh";
    const std::vector<std::string> command = platform::SplitCommandLine(
        StaticAddressCommand(link, "10.77.0.20", "255.255.255.0", "10.77.0.1"));
    const std::string ip = IpProgram();
    const std::vector<std::string> address = {"ip",  "addr", "replace", "10.77.0.20/24",
                                              "dev", link};
    const std::vector<std::string> route = {"ip",  "route",     "replace", "default",
                                            "via", "10.77.0.1", "dev",     link};
    MustRun(netsh, command);
    const TPairedRounds rounds = PairedRounds(
        7, 40, [&] { return Seconds([&] { MustRun(netsh, command); }); },
        [&] {
          return Seconds([&] {
            MustRun(ip, address);
            MustRun(ip, route);
          });
        });
    row.Result = rounds.Ratio();
    row.Reference += " " + rounds.ReferenceTime();
    Report(row);
  } catch (const std::exception& e) {
    ReportFailure(row, e.what());
  }
  return AllPassed() ? 0 : 1;
}

}  // namespace
}  // namespace zandel::bench

int main() {
  return zandel::bench::Run();
}
