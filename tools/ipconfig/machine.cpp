/*
 * Fills the report's model from the host name call, one netlink socket and the resolver file.
 * Addresses and default routes are fetched once and then joined to each link by interface index. A
 * failed host name call or an unreadable resolver file just leaves its part empty.
 */
#include "tools/ipconfig/machine.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>

#include "tools/netlink/resolv_conf.h"
#include "tools/netlink/rtnetlink.h"

namespace zandel::ipconfig {

MachineState ReadMachineState(const std::string& ResolverPath) {
  MachineState state;
  char host[HOST_NAME_MAX + 1] = {};
  // The last byte stays out of the call and the buffer starts zeroed, so a truncated name still
  // ends in a null.
  if (gethostname(host, sizeof host - 1) == 0) {
    state.HostName = host;
  }

  netlink::RouteSocket socket;
  const std::vector<netlink::InterfaceAddress> addresses = socket.Addresses();
  std::vector<netlink::DefaultRoute> routes = socket.DefaultRoutes();
  // The lowest metric comes first, so a route of metric 100 gives its gateway before one of 600;
  // equal metrics keep the order they were received in.
  std::stable_sort(routes.begin(), routes.end(),
                   [](const auto& A, const auto& B) { return A.Metric < B.Metric; });
  for (const netlink::Link& link : socket.Links()) {
    if (link.Loopback) {
      continue;
    }
    Adapter adapter;
    adapter.Name = link.Name;
    adapter.HardwareAddress = link.HardwareAddress;
    adapter.Carrier = link.Carrier;
    for (const netlink::InterfaceAddress& address : addresses) {
      if (address.Index == link.Index) {
        adapter.Addresses.push_back({address.Address, address.PrefixLength});
      }
    }
    for (const netlink::DefaultRoute& route : routes) {
      // A default route without a gateway would otherwise be printed as 0.0.0.0.
      if (route.Index == link.Index && route.Gateway != 0) {
        adapter.Gateways.push_back(route.Gateway);
      }
    }
    state.Adapters.push_back(std::move(adapter));
  }

  std::ifstream file(ResolverPath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // An IPv4 report: the resolver's IPv6 servers have no place in it.
  for (const std::string& server : netlink::NameServers(text.str())) {
    if (const auto address = netlink::ParseIpv4(server)) {
      state.DnsServers.push_back(*address);
    }
  }
  return state;
}

}  // namespace zandel::ipconfig
