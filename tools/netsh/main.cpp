// Our netsh: the "interface ip" commands that Zandel sends, carried out on a
// Linux machine through whatever owns the connection. Prints "Ok." and exits
// 0 when done; prints netsh's kind of message and exits 1 otherwise. "-v"
// first says which backend changes the connection. Run by dhclient as its
// script, it takes the lease instead (dhcp_client.h).

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/netlink/resolv_conf.h"
#include "tools/netsh/command.h"
#include "tools/netsh/dhcp_client.h"
#include "tools/netsh/elevation.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/program.h"
#include "tools/netsh/settings.h"

namespace {

using namespace zandel::netsh;

// Runs this netsh again as root through pkexec and polkit: its own action
// lets an administrator's or a desktop user's authorisation allow it. When
// the authorisation is not obtained, our text says why and what to do, and
// pkexec's own lines follow it.
int Elevated(const std::vector<std::string>& Arguments) {
  const std::optional<std::string> pkexec = FindSystemProgram("pkexec");
  if (!pkexec) {
    std::cout << NoPolkitText << "\n\n";
    return 1;
  }
  std::vector<std::string> command{*pkexec, OwnProgram()};
  command.insert(command.end(), Arguments.begin(), Arguments.end());
  std::cout.flush();
  std::string errors;
  const Ended ended = RunGatheringErrors(command, errors);
  const std::optional<std::string> failure =
      ElevationFailureText({ended.ExitCode, ended.Signalled, errors});
  if (failure) {
    std::cout << *failure << "\n\n";
    std::cout.flush();
  }
  std::cerr << errors;
  return failure ? 1 : ended.ExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1 && std::getenv(ScriptMarker) != nullptr) {
    return RunDhclientScript();
  }
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::vector<std::string> command = arguments;
  const bool verbose = !command.empty() && command.front() == "-v";
  if (verbose) {
    command.erase(command.begin());
  }
  try {
    if (command.empty()) {
      throw NetshError(
          "This netsh carries out one command given on its command line; it has no interactive "
          "mode.");
    }
    if (!Execute(ParseCommand(command), {zandel::netlink::ResolverFile}, std::cout, verbose)) {
      return 0;
    }
  } catch (const NeedsElevation&) {
    return Elevated(arguments);
  } catch (const NetshError& error) {
    std::cout << error.what() << "\n\n";
    return 1;
  } catch (const std::exception& error) {
    std::cout << error.what() << ".\n\n";
    return 1;
  }
  std::cout << OkText << "\n\n";
  return 0;
}
