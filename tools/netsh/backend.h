#pragma once
// The owner of a connection's IPv4 settings, which our netsh changes through
// so that the change lasts: NetworkManager when it manages the device,
// systemd-networkd when it manages the link, else the kernel directly.
// A backend is made for one command and used by one thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/netlink/rtnetlink.h"
#include "tools/netsh/command.h"
#include "tools/netsh/messages.h"

namespace zandel::netsh {

// Whether a change is in force now, or saved with the link's owner for when
// the link is connected again (no carrier now), as Windows keeps a
// disconnected adapter's settings.
enum class Applied { Now, OnceConnected };

class Backend {
 public:
  virtual ~Backend() = default;
  // For the diagnostic output: "NetworkManager", "systemd-networkd", "kernel".
  virtual std::string Name() const = 0;
  // Whether changing needs root here; NetworkManager asks its own
  // authorisation instead.
  virtual bool NeedsRoot() const = 0;

  // Static, or DHCP waiting a bounded time for a lease (NoLease).
  virtual Applied SetAddress(const SetAddressCommand& Order) = 0;
  // The connection's own static DNS servers, empty when it takes them from
  // DHCP or has none.
  virtual std::vector<Ipv4> StaticDns() = 0;
  // A list (empty: none), or nullopt for the servers of the DHCP lease; that
  // needs a lease on the link now (NoLeaseDnsText), and changes nothing without.
  virtual Applied SetDns(const std::optional<std::vector<Ipv4>>& Servers) = 0;

  // Where the link's address and DNS servers come from as its owner keeps
  // them now; asked without changing anything.
  struct Sources {
    bool AddressFromDhcp = false;
    bool DnsFromDhcp = false;
  };
  virtual Sources KeptSources() = 0;
};

struct Environment {
  std::string ResolverPath;  // /etc/resolv.conf outside the tests
};

// The first of NetworkManager, systemd-networkd and the kernel that owns the link.
std::unique_ptr<Backend> PickBackend(const netlink::Link& Link, const Environment& Where);

// Each backend's own test of whether it owns the link, and its maker.
std::unique_ptr<Backend> NetworkManagerBackend(const netlink::Link& Link);
std::unique_ptr<Backend> NetworkdBackend(const netlink::Link& Link, const Environment& Where);
std::unique_ptr<Backend> KernelBackend(const netlink::Link& Link, const Environment& Where);

// How long a DHCP change waits for a lease before it reports that the link
// keeps asking in the background.
inline constexpr int LeaseWaitSeconds = 10;

// Whether the link has a carrier now (a cable, a peer that is up).
bool HasCarrier(const netlink::Link& Link);

// The failure of a DHCP change that got no lease in time, saying whether the
// link is unconnected or no server answered.
NetshError NoLease(const netlink::Link& Link);

}  // namespace zandel::netsh
