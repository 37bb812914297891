// The kernel directly, for a link no network manager owns: addresses and the
// default gateway over rtnetlink, DHCP through the machine's client, DNS
// servers through dns_owner.h.

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "tools/netsh/backend.h"
#include "tools/netsh/dhcp_client.h"
#include "tools/netsh/dns_owner.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/state_files.h"

namespace zandel::netsh {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Both lists cover the whole machine, hence the index checks. Routes go first because removing an
// address can make the kernel drop routes that depend on it, and those would then be missing when
// their turn came.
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

// A link's addresses and default routes, to put back when a change fails half-way.
struct LinkIpv4 {
  std::vector<netlink::InterfaceAddress> Addresses;
  std::vector<netlink::DefaultRoute> Routes;
};

LinkIpv4 ReadIpv4(netlink::RouteSocket& Socket, int Index) {
  LinkIpv4 held;
  for (const netlink::InterfaceAddress& address : Socket.Addresses()) {
    if (address.Index == Index) {
      held.Addresses.push_back(address);
    }
  }
  for (const netlink::DefaultRoute& route : Socket.DefaultRoutes()) {
    if (route.Index == Index) {
      held.Routes.push_back(route);
    }
  }
  return held;
}

void RestoreIpv4(netlink::RouteSocket& Socket, int Index, const LinkIpv4& Held) {
  ClearIpv4(Socket, Index);
  for (const netlink::InterfaceAddress& address : Held.Addresses) {
    Socket.AddAddress(Index, address.Address, address.PrefixLength);
  }
  for (const netlink::DefaultRoute& route : Held.Routes) {
    const bool onLink = std::none_of(Held.Addresses.begin(), Held.Addresses.end(),
                                     [&](const netlink::InterfaceAddress& A) {
                                       const netlink::Ipv4 mask = netlink::MaskOf(A.PrefixLength);
                                       return (A.Address & mask) == (route.Gateway & mask);
                                     });
    Socket.AddDefaultRoute(Index, route.Gateway, route.Metric, onLink);
  }
}

bool HasAddress(netlink::RouteSocket& Socket, int Index) {
  const auto addresses = Socket.Addresses();
  return std::any_of(addresses.begin(), addresses.end(),
                     [Index](const netlink::InterfaceAddress& A) { return A.Index == Index; });
}

class Kernel final : public Backend {
 public:
  Kernel(const netlink::Link& Link, const Environment& Where) : FLink(Link), FWhere(Where) {}

  std::string Name() const override { return "kernel"; }
  bool NeedsRoot() const override { return true; }

  // The kernel holds a static address on a link without a carrier too.
  Applied SetAddress(const SetAddressCommand& Order) override {
    if (Order.Dhcp) {
      SetDhcp();
    } else {
      SetStatic(Order);
    }
    return Applied::Now;
  }

  std::vector<Ipv4> StaticDns() override {
    std::vector<Ipv4> servers;
    // The result is empty when the servers come from a lease, and also when they were set by hand
    // to none.
    if (DnsIsStatic()) {
      for (const std::string& server : LinkServers(FLink)) {
        if (const auto address = netlink::ParseIpv4(server)) {
          servers.push_back(*address);
        }
      }
    }
    return servers;
  }

  // A link is on DHCP while our client runs for it; its DNS servers are the
  // lease's unless marked its own.
  Sources KeptSources() override {
    const bool dhcp = RunningDhcpClient(FLink.Name).has_value();
    return {dhcp, dhcp && !DnsIsStatic()};
  }

  Applied SetDns(const std::optional<std::vector<Ipv4>>& Servers) override {
    if (Servers) {
      MarkDns(true, [&] { SetLinkServers(FLink, ServerTexts(*Servers), FWhere.ResolverPath); });
      return Applied::Now;
    }
    const std::optional<std::string> client = RunningDhcpClient(FLink.Name);
    std::optional<ServerList> lease = LeaseDnsServers(FLink.Name);
    netlink::RouteSocket socket;
    if (!lease && client && *client != "dhclient" && HasAddress(socket, FLink.Index)) {
      // dhcpcd and udhcpc write the resolver file through scripts of their own.
      lease = ServerList{};
    }
    if (!lease) {
      throw NetshError(NoLeaseDnsText(FLink.Name));
    }
    MarkDns(false, [&] {
      if (client == "dhclient") {
        SetLinkServers(FLink, *lease, FWhere.ResolverPath);
      }
    });
    return Applied::Now;
  }

 private:
  bool DnsIsStatic() const {
    std::error_code error;
    return fs::exists(FileFor(FLink.Name, ".dns-static"), error);
  }

  // Whether the link's DNS servers are its own (Static) or the lease's,
  // around Change: the mark is put back when Change fails.
  void MarkDns(bool Static, const std::function<void()>& Change) {
    const bool was = DnsIsStatic();
    WriteState(Static ? NewFileFor(FLink.Name, ".dns-static") : FileFor(FLink.Name, ".dns-static"),
               Static ? "static\n" : "");
    try {
      Change();
    } catch (...) {
      WriteState(FileFor(FLink.Name, ".dns-static"), was ? "static\n" : "");
      throw;
    }
  }

  void SetStatic(const SetAddressCommand& Order) {
    const bool ourClient = RunningDhcpClient(FLink.Name).has_value();
    const bool clearsDns = LeaseDnsServers(FLink.Name).has_value() && !DnsIsStatic();
    // What can refuse is asked before the first change: the lease's DNS
    // servers leave with the lease.
    if (clearsDns) {
      CheckLinkServersCanChange(FWhere.ResolverPath);
    }
    netlink::RouteSocket socket;
    const LinkIpv4 before = ReadIpv4(socket, FLink.Index);
    const ServerList servers = LinkServers(FLink);
    // A client, ours or the system's, would put its lease back at its next renewal.
    StopOtherDhcpClients(FLink.Name);
    try {
      StopDhcpClient(FLink.Name);
      if (clearsDns) {
        SetLinkServers(FLink, {}, FWhere.ResolverPath);
      }
      socket.SetLinkUp(FLink.Index);
      ClearIpv4(socket, FLink.Index);
      socket.AddAddress(FLink.Index, Order.Address, Order.PrefixLength);
      if (Order.Gateway) {
        const netlink::Ipv4 mask = netlink::MaskOf(Order.PrefixLength);
        const bool onLink = (*Order.Gateway & mask) != (Order.Address & mask);
        socket.AddDefaultRoute(FLink.Index, *Order.Gateway, Order.GatewayMetric, onLink);
      }
    } catch (...) {
      PutBack(socket, before, clearsDns ? std::optional<ServerList>(servers) : std::nullopt,
              ourClient);
      throw;
    }
  }

  // After a failed static change: the link's addresses, routes and servers
  // as they were, and our DHCP client again, which renews the lease it held.
  // A system client that was ended stays ended. The first failure is the
  // one reported, so a failure here is passed over.
  void PutBack(netlink::RouteSocket& Socket, const LinkIpv4& Before,
               const std::optional<ServerList>& Servers, bool RestartClient) noexcept {
    try {
      RestoreIpv4(Socket, FLink.Index, Before);
      if (Servers) {
        SetLinkServers(FLink, *Servers, FWhere.ResolverPath);
      }
      if (RestartClient && !RunningDhcpClient(FLink.Name)) {
        StartDhcpClient(FLink.Name);
      }
    } catch (...) {
    }
  }

  void SetDhcp() {
    netlink::RouteSocket socket;
    std::optional<StartedClient> started;
    if (!RunningDhcpClient(FLink.Name)) {
      // The lease's DNS servers will go to the link's keeper, unless set by hand.
      if (!DnsIsStatic()) {
        CheckLinkServersCanChange(FWhere.ResolverPath);
      }
      StopOtherDhcpClients(FLink.Name);
      socket.SetLinkUp(FLink.Index);
      ClearIpv4(socket, FLink.Index);
      started = StartDhcpClient(FLink.Name);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LeaseWaitSeconds);
    for (;;) {
      if (started) {
        int status = 0;
        if (waitpid(started->Pid, &status, WNOHANG) == started->Pid) {
          StopDhcpClient(FLink.Name);
          throw NetshError(DhcpClientEndedText(
              started->Program, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
        }
      }
      if (LeaseHeld(socket)) {
        return;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        throw NoLease(FLink);
      }
      std::this_thread::sleep_for(100ms);
    }
  }

  // Our dhclient's script records the lease once it has set it; the other
  // clients' scripts are done when the address is there and they have ended.
  bool LeaseHeld(netlink::RouteSocket& Socket) {
    const std::optional<std::string> client = RunningDhcpClient(FLink.Name);
    if (!client) {
      return false;
    }
    if (*client == "dhclient") {
      return LeaseDnsServers(FLink.Name).has_value();
    }
    // SetDhcp clears the link before it starts a client, so after a fresh start an old address
    // cannot pass for the lease.
    return HasAddress(Socket, FLink.Index);
  }

  netlink::Link FLink;
  Environment FWhere;
};

}  // namespace

std::unique_ptr<Backend> KernelBackend(const netlink::Link& Link, const Environment& Where) {
  return std::make_unique<Kernel>(Link, Where);
}

}  // namespace zandel::netsh
