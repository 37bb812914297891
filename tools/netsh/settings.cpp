#include "tools/netsh/settings.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "tools/netlink/rtnetlink.h"
#include "tools/netsh/address_probe.h"
#include "tools/netsh/checks.h"
#include "tools/netsh/dns_owner.h"
#include "tools/netsh/link_lock.h"
#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

const std::string& NameOf(const Command& Order) {
  // The return type is spelled out because a plain lambda would return a copy, and the reference
  // would then point at a dead temporary.
  return std::visit([](const auto& Concrete) -> const std::string& { return Concrete.Name; },
                    Order);
}

Applied Run(Backend& Owner, const SetAddressCommand& Order) {
  return Owner.SetAddress(Order);
}

Applied Run(Backend& Owner, const SetDnsCommand& Order) {
  // No list at all means the servers come from DHCP. An empty list means static with no server,
  // which is what a command without an address asks for.
  if (Order.Dhcp) {
    return Owner.SetDns(std::nullopt);
  }
  return Owner.SetDns(Order.Server ? std::vector<Ipv4>{*Order.Server} : std::vector<Ipv4>{});
}

// "add" puts the server where index says among the connection's own servers,
// moving it when it is listed already.
Applied Run(Backend& Owner, const AddDnsCommand& Order) {
  std::vector<Ipv4> servers = Owner.StaticDns();
  // Removed before the place is worked out, so that the index counts the other servers. With A, B,
  // C listed, adding C at index 1 leaves A, B, gives place 0 and ends as C, A, B. Index 9 is cut
  // to the end of the list.
  servers.erase(std::remove(servers.begin(), servers.end(), Order.Server), servers.end());
  const std::size_t place =
      Order.Index ? std::min(servers.size(), static_cast<std::size_t>(*Order.Index - 1))
                  : servers.size();
  servers.insert(servers.begin() + static_cast<std::ptrdiff_t>(place), Order.Server);
  return Owner.SetDns(servers);
}

// "show config" changes nothing; it is never handed to a backend to run.
Applied Run(Backend& /*Owner*/, const ShowConfigCommand& /*Order*/) {
  return Applied::Now;
}

// A label padded to the column where Windows starts the values.
std::string ConfigLabel(std::string_view Label) {
  constexpr std::size_t ValueColumn = 42;
  std::string line = "    " + std::string(Label);
  line.resize(std::max(ValueColumn, line.size() + 1), ' ');
  return line;
}

void ShowConfig(const netlink::Link& Link, Backend& Owner, std::ostream& Out) {
  const Backend::Sources sources = Owner.KeptSources();
  netlink::RouteSocket socket;
  Out << "\nConfiguration for interface \"" << Link.Name << "\"\n";
  Out << ConfigLabel("DHCP enabled:") << (sources.AddressFromDhcp ? "Yes" : "No") << "\n";
  for (const netlink::InterfaceAddress& address : socket.Addresses()) {
    if (address.Index == Link.Index) {
      const Ipv4 mask = netlink::MaskOf(address.PrefixLength);
      Out << ConfigLabel("IP Address:") << netlink::FormatIpv4(address.Address) << "\n";
      Out << ConfigLabel("Subnet Prefix:") << netlink::FormatIpv4(address.Address & mask) << "/"
          << address.PrefixLength << " (mask " << netlink::FormatIpv4(mask) << ")\n";
    }
  }
  for (const netlink::DefaultRoute& route : socket.DefaultRoutes()) {
    if (route.Index == Link.Index && route.Gateway != 0) {
      Out << ConfigLabel("Default Gateway:") << netlink::FormatIpv4(route.Gateway) << "\n";
    }
  }
  const std::vector<Ipv4> own = sources.DnsFromDhcp ? std::vector<Ipv4>{} : Owner.StaticDns();
  Out << ConfigLabel(sources.DnsFromDhcp ? "DNS servers configured through DHCP:"
                                         : "Statically Configured DNS Servers:");
  if (own.empty()) {
    Out << (sources.DnsFromDhcp ? "\n" : "None\n");
  }
  for (std::size_t i = 0; i < own.size(); ++i) {
    Out << (i == 0 ? "" : ConfigLabel("")) << netlink::FormatIpv4(own[i]) << "\n";
  }
  Out << "\n";
}

// The hardware address as Windows writes it: "02-00-5E-10-00-01".
std::string HardwareText(const std::vector<std::uint8_t>& Bytes) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : Bytes) {
    text += text.empty() ? "" : "-";
    text += Digits[byte >> 4];
    text += Digits[byte & 0x0F];
  }
  return text;
}

// Before a static address goes on a connected link: refused, the link
// unchanged, when another machine answers for it. A link without a carrier
// has nobody to ask; the owner checks once it is connected.
void CheckAddressFree(const netlink::Link& Link, const Command& Order) {
  const auto* address = std::get_if<SetAddressCommand>(&Order);
  constexpr std::chrono::milliseconds ProbeWait{200};
  if (address == nullptr || address->Dhcp || !Link.Carrier) {
    return;
  }
  if (const auto holder = AddressHolder(Link, address->Address, ProbeWait)) {
    throw NetshError(
        AddressInUseText(netlink::FormatIpv4(address->Address), HardwareText(*holder), Link.Name));
  }
}

}  // namespace

bool Execute(const Command& Order, const Environment& Where, std::ostream& Out, bool Verbose) {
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
    if (std::holds_alternative<ShowConfigCommand>(Order)) {
      ShowConfig(link, *PickBackend(link, Where), Out);
      return false;
    }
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
    CheckAddressFree(link, Order);
    const Applied applied =
        std::visit([&](const auto& Concrete) { return Run(*owner, Concrete); }, Order);
    if (applied == Applied::OnceConnected) {
      Out << SavedUntilConnectedText(link.Name) << "\n";
    }
    return true;
  } catch (const netlink::NetlinkError& error) {
    ThrowSystemError(error.Context(), error.Errno());
  }
}

}  // namespace zandel::netsh
