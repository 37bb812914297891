#include "tools/netsh/settings.h"

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tools/netlink/rtnetlink.h"
#include "tools/netsh/dhcp_client.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/resolver_file.h"

namespace zandel::netsh {
namespace {

using namespace std::chrono_literals;

// A DHCP server normally answers within a second or two; after this long we
// leave the client trying in the background and report success, as Windows
// does at once.
constexpr auto LeaseWait = 8s;

netlink::Link Connection(netlink::RouteSocket& Socket, const std::string& Name) {
  const std::vector<netlink::Link> links = Socket.Links();
  const netlink::Link* link = FindConnection(links, Name);
  if (link == nullptr) {
    throw NetshError(UnknownInterfaceText(Name));
  }
  return *link;
}

void ClearIpv4(netlink::RouteSocket& Socket, int Index) {
  for (const netlink::DefaultRoute& route : Socket.DefaultRoutes()) {
    if (route.Index == Index) {
      Socket.DeleteDefaultRoute(route);
    }
  }
  for (const netlink::InterfaceAddress& address : Socket.Addresses()) {
    if (address.Index == Index) {
      Socket.DeleteAddress(address);
    }
  }
}

bool HasAddress(netlink::RouteSocket& Socket, int Index) {
  const auto addresses = Socket.Addresses();
  return std::any_of(addresses.begin(), addresses.end(),
                     [Index](const netlink::InterfaceAddress& A) { return A.Index == Index; });
}

void SetStatic(netlink::RouteSocket& Socket, const netlink::Link& Link,
               const SetAddressCommand& Order) {
  // A running client would take the address back at its next renewal.
  StopDhcpClient(Link.Name);
  Socket.SetLinkUp(Link.Index);
  ClearIpv4(Socket, Link.Index);
  Socket.AddAddress(Link.Index, Order.Address, Order.PrefixLength);
  if (Order.Gateway) {
    const netlink::Ipv4 mask = netlink::MaskOf(Order.PrefixLength);
    const bool onLink = (*Order.Gateway & mask) != (Order.Address & mask);
    Socket.AddDefaultRoute(Link.Index, *Order.Gateway, Order.GatewayMetric, onLink);
  }
}

void SetDhcp(netlink::RouteSocket& Socket, const netlink::Link& Link) {
  if (DhcpClientRunning(Link.Name)) {
    return;
  }
  Socket.SetLinkUp(Link.Index);
  ClearIpv4(Socket, Link.Index);
  const StartedClient client = StartDhcpClient(Link.Name);
  const auto deadline = std::chrono::steady_clock::now() + LeaseWait;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(client.Pid, &status, WNOHANG) == client.Pid) {
      StopDhcpClient(Link.Name);
      throw NetshError(DhcpClientEndedText(
          client.Program, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
    }
    // The script that set the address writes the resolver file after it.
    if (HasAddress(Socket, Link.Index) && !DhcpClientBusy(client.Pid)) {
      return;
    }
    std::this_thread::sleep_for(100ms);
  }
}

void Run(netlink::RouteSocket& Socket, const SetAddressCommand& Order, const std::string&) {
  const netlink::Link link = Connection(Socket, Order.Name);
  if (Order.Dhcp) {
    SetDhcp(Socket, link);
  } else {
    SetStatic(Socket, link, Order);
  }
}

void Run(netlink::RouteSocket& Socket, const SetDnsCommand& Order, const std::string& Resolver) {
  const netlink::Link link = Connection(Socket, Order.Name);
  ChangeNameServers(Resolver, [&](ServerList Servers) -> ServerList {
    if (!Order.Dhcp) {
      return Order.Server ? ServerList{netlink::FormatIpv4(*Order.Server)} : ServerList{};
    }
    if (!DhcpClientRunning(link.Name)) {
      return {};
    }
    // A client whose lease we cannot read keeps the file as its script wrote it.
    return LeaseDnsServers(link.Name).value_or(std::move(Servers));
  });
}

void Run(netlink::RouteSocket& Socket, const AddDnsCommand& Order, const std::string& Resolver) {
  Connection(Socket, Order.Name);
  const std::string server = netlink::FormatIpv4(Order.Server);
  ChangeNameServers(Resolver, [&](ServerList Servers) {
    Servers.erase(std::remove(Servers.begin(), Servers.end(), server), Servers.end());
    const std::size_t place =
        Order.Index ? std::min(Servers.size(), static_cast<std::size_t>(*Order.Index - 1))
                    : Servers.size();
    Servers.insert(Servers.begin() + static_cast<std::ptrdiff_t>(place), server);
    return Servers;
  });
}

}  // namespace

void Execute(const Command& Order, const std::string& ResolverPath) {
  try {
    netlink::RouteSocket socket;
    std::visit([&](const auto& Concrete) { Run(socket, Concrete, ResolverPath); }, Order);
  } catch (const netlink::NetlinkError& error) {
    ThrowSystemError(error.Context(), error.Errno());
  }
}

}  // namespace zandel::netsh
