#include "tools/netsh/backend.h"

#include "tools/netsh/bus_module.h"

#include "tools/netlink/rtnetlink.h"
#include "tools/netsh/messages.h"

namespace zandel::netsh {

bool HasCarrier(const netlink::Link& Link) {
  netlink::RouteSocket socket;
  for (const netlink::Link& now : socket.Links()) {
    if (now.Index == Link.Index) {
      return now.Carrier;
    }
  }
  return false;
}

NetshError NoLease(const netlink::Link& Link) {
  return NetshError(HasCarrier(Link) ? NoLeaseYetText(Link.Name, LeaseWaitSeconds)
                                     : NoLeaseUnconnectedText(Link.Name, LeaseWaitSeconds));
}

std::unique_ptr<Backend> NetworkdBackend(const netlink::Link& Link, const Environment& Where) {
  const BusCalls* bus = SystemBusCalls();
  return bus != nullptr ? bus->Networkd(Link, Where) : nullptr;
}

std::unique_ptr<Backend> PickBackend(const netlink::Link& Link, const Environment& Where) {
  if (auto manager = NetworkManagerBackend(Link)) {
    return manager;
  }
  if (auto networkd = NetworkdBackend(Link, Where)) {
    return networkd;
  }
  return KernelBackend(Link, Where);
}

}  // namespace zandel::netsh
