#pragma once
// A network of the benchmark's own: the calling process moves into a new
// network namespace (and, when asked, a mount namespace with its own /run and
// resolver file), so that the interfaces it adds and the settings our tools
// change never reach the machine's network. The namespaces go away with the
// process. Needs root; call it in a process made for one measurement, before
// any thread starts.

#include <string>
#include <vector>

namespace zandel::bench {

// The system's ip program.
std::string IpProgram();

// Empty on success, else why the network could not be made.
std::string EnterPrivateNetwork(bool PrivateFiles);

// Adds Count interfaces, each up with an IPv4 address (10.77.N.2/24) and a
// default route through the first: dummy links, or the ends of veth pairs
// where the kernel has no dummy links. Returns their names. Raises
// std::runtime_error when ip fails.
std::vector<std::string> AddInterfaces(int Count);

}  // namespace zandel::bench
