#pragma once
// Reads the machine's IPv4 state for the report: the interfaces, their
// addresses and default routes from rtnetlink, the DNS servers from the
// resolver file, the host name. Raises netlink::NetlinkError when the kernel
// cannot be asked.

#include <string>

#include "tools/ipconfig/report.h"

namespace zandel::ipconfig {

MachineState ReadMachineState(const std::string& ResolverPath);

}  // namespace zandel::ipconfig
