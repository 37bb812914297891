#include "tools/netsh/checks.h"

#include <net/if_arp.h>

#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

using netlink::FormatIpv4;

// A /31 or /32 has neither a network nor a broadcast address (RFC 3021).
void CheckHost(std::string_view Role, Ipv4 Address, Ipv4 Subnet, int PrefixLength) {
  if (PrefixLength > 30) {
    return;
  }
  const Ipv4 hostBits = ~netlink::MaskOf(PrefixLength);
  const std::string subnet = FormatIpv4(Subnet) + "/" + std::to_string(PrefixLength);
  if ((Address & hostBits) == 0) {
    throw NetshError(NotAHostText(Role, FormatIpv4(Address), "network", subnet));
  }
  if ((Address & hostBits) == hostBits) {
    throw NetshError(NotAHostText(Role, FormatIpv4(Address), "broadcast", subnet));
  }
}

}  // namespace

void CheckValues(const Command& Order) {
  const auto* address = std::get_if<SetAddressCommand>(&Order);
  if (address == nullptr || address->Dhcp) {
    return;
  }
  const Ipv4 mask = netlink::MaskOf(address->PrefixLength);
  const Ipv4 subnet = address->Address & mask;
  CheckHost("address", address->Address, subnet, address->PrefixLength);
  // A gateway outside the subnet is reached on the link, as Windows allows;
  // inside it, it must be a host of it.
  if (address->Gateway && (*address->Gateway & mask) == subnet) {
    CheckHost("gateway", *address->Gateway, subnet, address->PrefixLength);
  }
}

void CheckConnection(const netlink::Link& Link) {
  if (Link.Loopback || Link.Type == ARPHRD_LOOPBACK) {
    throw NetshError(LoopbackText(Link.Name));
  }
  if (Link.Type != ARPHRD_ETHER) {
    throw NetshError(NotEthernetText(Link.Name));
  }
}

}  // namespace zandel::netsh
