#include "tools/netsh/settings.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "tools/netlink/rtnetlink.h"
#include "tools/netsh/checks.h"
#include "tools/netsh/dns_owner.h"
#include "tools/netsh/link_lock.h"
#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

const std::string& NameOf(const Command& Order) {
  return std::visit([](const auto& Concrete) -> const std::string& { return Concrete.Name; },
                    Order);
}

Applied Run(Backend& Owner, const SetAddressCommand& Order) {
  return Owner.SetAddress(Order);
}

Applied Run(Backend& Owner, const SetDnsCommand& Order) {
  if (Order.Dhcp) {
    return Owner.SetDns(std::nullopt);
  }
  return Owner.SetDns(Order.Server ? std::vector<Ipv4>{*Order.Server} : std::vector<Ipv4>{});
}

// "add" puts the server where index says among the connection's own servers,
// moving it when it is listed already.
Applied Run(Backend& Owner, const AddDnsCommand& Order) {
  std::vector<Ipv4> servers = Owner.StaticDns();
  servers.erase(std::remove(servers.begin(), servers.end(), Order.Server), servers.end());
  const std::size_t place =
      Order.Index ? std::min(servers.size(), static_cast<std::size_t>(*Order.Index - 1))
                  : servers.size();
  servers.insert(servers.begin() + static_cast<std::ptrdiff_t>(place), Order.Server);
  return Owner.SetDns(servers);
}

}  // namespace

void Execute(const Command& Order, const Environment& Where, std::ostream& Out, bool Verbose) {
  try {
    netlink::Link link;
    {
      netlink::RouteSocket socket;
      const std::vector<netlink::Link> links = socket.Links();
      const netlink::Link* found = FindConnection(links, NameOf(Order));
      if (found == nullptr) {
        throw NetshError(UnknownInterfaceText(NameOf(Order)));
      }
      link = *found;
    }
    CheckConnection(link);
    CheckValues(Order);
    // Held to the end of the command, the DNS record included. A user who is
    // not root reaches a change only through NetworkManager, which orders
    // its own changes, and may not make files under /run.
    std::optional<LinkLock> lock;
    if (geteuid() == 0) {
      lock.emplace(link.Name);
    }
    const std::unique_ptr<Backend> owner = PickBackend(link, Where);
    if (Verbose) {
      Out << "Connection \"" << link.Name << "\": settings through " << owner->Name();
      if (owner->Name() != "NetworkManager") {
        Out << ", DNS servers through " << KeeperName(FindDnsKeeper(Where.ResolverPath));
      }
      Out << ".\n";
    }
    if (owner->NeedsRoot() && geteuid() != 0) {
      throw NeedsElevation();
    }
    const Applied applied =
        std::visit([&](const auto& Concrete) { return Run(*owner, Concrete); }, Order);
    if (applied == Applied::OnceConnected) {
      Out << SavedUntilConnectedText(link.Name) << "\n";
    }
  } catch (const netlink::NetlinkError& error) {
    ThrowSystemError(error.Context(), error.Errno());
  }
}

}  // namespace zandel::netsh
