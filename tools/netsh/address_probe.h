#pragma once
// Whether another machine on the link holds an IPv4 address, asked as a host
// asks before it takes one: ARP probes that carry no sender address, so that
// nobody's cache learns anything, and a bounded wait for the holder's answer
// (or for its own probe for the same address). Needs root (a packet socket);
// without it nothing can be asked here and the owner's own check stands.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/netlink/ipv4.h"
#include "tools/netlink/rtnetlink.h"

namespace zandel::netsh {

// The holder's hardware address, or nullopt when none answered within Wait
// or the link cannot be asked.
std::optional<std::vector<std::uint8_t>> AddressHolder(const netlink::Link& Link,
                                                       netlink::Ipv4 Address,
                                                       std::chrono::milliseconds Wait);

}  // namespace zandel::netsh
