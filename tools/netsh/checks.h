#pragma once
// The checks made before anything changes: values no connection can hold,
// and connections this netsh must leave alone. Each raises NetshError with
// the text to print; a command that passes them may still fail on the machine.

#include "tools/netlink/rtnetlink.h"
#include "tools/netsh/command.h"

namespace zandel::netsh {

// A static address that is its subnet's network or broadcast address, or a
// gateway inside the subnet that is one of those.
void CheckValues(const Command& Order);

// The loopback interface and links that are not Ethernet-like (tunnels,
// point-to-point links, CAN) are refused.
void CheckConnection(const netlink::Link& Link);

}  // namespace zandel::netsh
