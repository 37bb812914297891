// The kernel directly, for a link no network manager owns: addresses and the
// default gateway over rtnetlink, DHCP through the machine's client, DNS
// servers through dns_owner.h.

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

bool HasAddress(netlink::RouteSocket& Socket, int Index) {
  const auto addresses = Socket.Addresses();
  return std::any_of(addresses.begin(), addresses.end(),
                     [Index](const netlink::InterfaceAddress& A) { return A.Index == Index; });
}

// Keeps no state of its own beyond copies of the link and the environment. Whether DNS was set by
// hand, which client runs and what it leased are read from files and the kernel each time, so that
// separate netsh runs agree.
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

  Applied SetDns(const std::optional<std::vector<Ipv4>>& Servers) override {
    // A list, even an empty one, means servers set by hand; no value at all means take them from
    // DHCP.
    if (Servers) {
      // The marker comes before the servers because dhclient's script looks for it at each
      // renewal, and a renewal in between would otherwise put the lease's servers back.
      WriteState(NewFileFor(FLink.Name, ".dns-static"), "static\n");
      SetLinkServers(FLink, ServerTexts(*Servers), FWhere.ResolverPath);
      return Applied::Now;
    }
    const std::optional<std::string> client = RunningDhcpClient(FLink.Name);
    std::optional<ServerList> lease = LeaseDnsServers(FLink.Name);
    netlink::RouteSocket socket;
    // These clients leave no lease record, so an address on the link is the only sign of a lease.
    if (!lease && client && *client != "dhclient" && HasAddress(socket, FLink.Index)) {
      // dhcpcd and udhcpc write the resolver file through scripts of their own.
      lease = ServerList{};
    }
    // Thrown before the marker is touched, so a refused request leaves the servers set by hand in
    // force.
    if (!lease) {
      throw NetshError(NoLeaseDnsText(FLink.Name));
    }
    WriteState(FileFor(FLink.Name, ".dns-static"), "");
    if (client == "dhclient") {
      SetLinkServers(FLink, *lease, FWhere.ResolverPath);
    }
    return Applied::Now;
  }

 private:
  bool DnsIsStatic() const {
    std::error_code error;
    return fs::exists(FileFor(FLink.Name, ".dns-static"), error);
  }

  void SetStatic(const SetAddressCommand& Order) {
    // A client, ours or the system's, would put its lease back at its next renewal.
    StopOtherDhcpClients(FLink.Name);
    // Asked before the stop, which deletes the lease record.
    const bool hadLease = LeaseDnsServers(FLink.Name).has_value();
    StopDhcpClient(FLink.Name);
    // The lease's servers go with the lease, but servers set by hand stay.
    if (hadLease && !DnsIsStatic()) {
      SetLinkServers(FLink, {}, FWhere.ResolverPath);
    }
    netlink::RouteSocket socket;
    socket.SetLinkUp(FLink.Index);
    ClearIpv4(socket, FLink.Index);
    socket.AddAddress(FLink.Index, Order.Address, Order.PrefixLength);
    if (Order.Gateway) {
      const netlink::Ipv4 mask = netlink::MaskOf(Order.PrefixLength);
      const bool onLink = (*Order.Gateway & mask) != (Order.Address & mask);
      socket.AddDefaultRoute(FLink.Index, *Order.Gateway, Order.GatewayMetric, onLink);
    }
  }

  void SetDhcp() {
    netlink::RouteSocket socket;
    std::optional<StartedClient> started;
    // A client of ours that already runs is kept, along with its address, and only its lease is
    // waited for.
    if (!RunningDhcpClient(FLink.Name)) {
      StopOtherDhcpClients(FLink.Name);
      socket.SetLinkUp(FLink.Index);
      ClearIpv4(socket, FLink.Index);
      started = StartDhcpClient(FLink.Name);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LeaseWaitSeconds);
    for (;;) {
      if (started) {
        int status = 0;
        // Works only for a client started in this call, which is our child. WNOHANG keeps the loop
        // polling, so an early end is reported at once and not after the full wait.
        if (waitpid(started->Pid, &status, WNOHANG) == started->Pid) {
          StopDhcpClient(FLink.Name);
          // An exit code is reported as it is, a signal as 128 plus its number, as shells do:
          // SIGKILL, 9, gives 137.
          throw NetshError(DhcpClientEndedText(
              started->Program, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
        }
      }
      if (LeaseHeld(socket)) {
        return;
      }
      // Checked after the lease, so a lease that arrives during the last sleep still counts. The
      // client is left running and may get its lease later.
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
