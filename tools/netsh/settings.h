#pragma once
// Carries a parsed netsh command out on the machine: addresses and the
// default gateway through rtnetlink, DHCP through the machine's client, DNS
// servers in the resolver file. Raises NetshError with the text to print.

#include <string>

#include "tools/netsh/command.h"

namespace zandel::netsh {

void Execute(const Command& Order, const std::string& ResolverPath);

}  // namespace zandel::netsh
