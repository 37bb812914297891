// Our netsh as dhclient's script: dhclient runs it with the lease in its
// environment ("reason", "interface", "new_ip_address", ...) and waits for
// it. It sets the address and gateway as a static change would, records the
// lease, and hands the lease's DNS servers to the link's DNS keeper unless
// the link's DNS servers were set by hand.

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tools/netlink/resolv_conf.h"
#include "tools/netsh/dhcp_client.h"
#include "tools/netsh/dns_owner.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/state_files.h"

namespace zandel::netsh {
namespace {

namespace fs = std::filesystem;
using netlink::Ipv4;

std::string Variable(const char* Name) {
  const char* value = std::getenv(Name);
  return value == nullptr ? std::string() : std::string(value);
}

std::optional<Ipv4> AddressVariable(const char* Name) {
  return netlink::ParseIpv4(Variable(Name));
}

int PrefixVariable(const char* Name) {
  const std::optional<Ipv4> mask = AddressVariable(Name);
  const std::optional<int> prefix = mask ? netlink::PrefixLength(*mask) : std::nullopt;
  return prefix.value_or(32);
}

std::vector<std::string> Words(const std::string& Text) {
  std::istringstream stream(Text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) {
    if (netlink::ParseIpv4(word)) {
      words.push_back(word);
    }
  }
  return words;
}

bool DnsIsStatic(const std::string& Interface) {
  std::error_code error;
  return fs::exists(FileFor(Interface, ".dns-static"), error);
}

void Forget(netlink::RouteSocket& Socket, const netlink::Link& Link) {
  for (const netlink::DefaultRoute& route : Socket.DefaultRoutes()) {
    if (route.Index == Link.Index) {
      Socket.DeleteDefaultRoute(route);
    }
  }
  if (const std::optional<Ipv4> old = AddressVariable("old_ip_address")) {
    Socket.DeleteAddress({Link.Index, *old, PrefixVariable("old_subnet_mask")});
  }
  WriteState(FileFor(Link.Name, ".lease"), "");
  if (!DnsIsStatic(Link.Name)) {
    SetLinkServers(Link, {}, netlink::ResolverFile);
  }
}

void Take(netlink::RouteSocket& Socket, const netlink::Link& Link) {
  const std::optional<Ipv4> address = AddressVariable("new_ip_address");
  if (!address) {
    return;
  }
  const int prefix = PrefixVariable("new_subnet_mask");
  bool present = false;
  for (const netlink::InterfaceAddress& held : Socket.Addresses()) {
    if (held.Index != Link.Index) {
      continue;
    }
    if (held.Address == *address && held.PrefixLength == prefix) {
      present = true;
    } else {
      // One address per connection, as Windows holds one DHCP address.
      Socket.DeleteAddress(held);
    }
  }
  if (!present) {
    Socket.AddAddress(Link.Index, *address, prefix);
  }
  const std::vector<std::string> routers = Words(Variable("new_routers"));
  // 0 stands for no router: a lease never names 0.0.0.0 as one.
  const Ipv4 router = routers.empty() ? 0 : netlink::ParseIpv4(routers.front()).value_or(0);
  bool routed = false;
  for (const netlink::DefaultRoute& route : Socket.DefaultRoutes()) {
    if (route.Index != Link.Index) {
      continue;
    }
    if (router != 0 && route.Gateway == router && !routed) {
      routed = true;
    } else {
      Socket.DeleteDefaultRoute(route);
    }
  }
  if (router != 0 && !routed) {
    const Ipv4 mask = netlink::MaskOf(prefix);
    Socket.AddDefaultRoute(Link.Index, router, 0, (router & mask) != (*address & mask));
  }
  const std::vector<std::string> servers = Words(Variable("new_domain_name_servers"));
  std::string record;
  for (const std::string& server : servers) {
    record += server + '\n';
  }
  // An empty record still says that a lease is held.
  WriteState(NewFileFor(Link.Name, ".lease"), record.empty() ? std::string("\n") : record);
  if (!DnsIsStatic(Link.Name)) {
    SetLinkServers(Link, servers, netlink::ResolverFile);
  }
}

}  // namespace

int RunDhclientScript() {
  const std::string reason = Variable("reason");
  const std::string interface = Variable("interface");
  try {
    netlink::RouteSocket socket;
    const std::vector<netlink::Link> links = socket.Links();
    const netlink::Link* link = nullptr;
    for (const netlink::Link& candidate : links) {
      if (candidate.Name == interface) {
        link = &candidate;
      }
    }
    if (link == nullptr) {
      return 1;
    }
    if (reason == "PREINIT") {
      socket.SetLinkUp(link->Index);
    } else if (reason == "BOUND" || reason == "RENEW" || reason == "REBIND" || reason == "REBOOT") {
      Take(socket, *link);
    } else if (reason == "EXPIRE" || reason == "FAIL" || reason == "RELEASE" || reason == "STOP") {
      Forget(socket, *link);
    } else if (reason == "TIMEOUT") {
      // An old lease that no server confirmed is not taken.
      return 1;
    }
  } catch (const std::exception&) {
    return 1;
  }
  return 0;
}

}  // namespace zandel::netsh
