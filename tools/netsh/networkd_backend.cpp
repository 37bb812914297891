// systemd-networkd: a ".network" file of ours for the link, then networkd
// reloads its files and reconfigures the link through its D-Bus interface,
// so the settings are networkd's own and last across renewals, carrier
// changes and restarts.

#include <gio/gio.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tools/netsh/backend.h"
#include "tools/netsh/bus_module.h"
#include "tools/netsh/dns_owner.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/network_file.h"
#include "tools/netsh/resolver_file.h"
#include "tools/netsh/state_files.h"
#include "tools/netsh/system_bus.h"

namespace zandel::netsh {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* Service = "systemd-networkd";
constexpr const char* NetworkFolder = "/etc/systemd/network";

// networkd's state of a link, "KEY=value" lines in /run/systemd/netif.
std::string StateValue(const fs::path& File, const std::string& Key) {
  // The equals sign is part of the match, so "DNS" does not find a line starting "DNSSEC=". The
  // first match counts; a missing key gives an empty string, the same as a key with no value.
  std::istringstream lines(ReadText(File));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(Key + "=", 0) == 0) {
      return line.substr(Key.size() + 1);
    }
  }
  return {};
}

// networkd names its lease files by interface index, not by interface name.
fs::path LeaseState(int Index) {
  return fs::path("/run/systemd/netif/leases") / std::to_string(Index);
}

// Splits at white space and drops the words that are not IPv4 addresses, so the result can be
// shorter than the list or empty.
std::vector<Ipv4> Addresses(const std::string& List) {
  std::istringstream words(List);
  std::vector<Ipv4> addresses;
  for (std::string word; words >> word;) {
    if (const auto address = netlink::ParseIpv4(word)) {
      addresses.push_back(*address);
    }
  }
  return addresses;
}

class Networkd final : public Backend {
 public:
  Networkd(const netlink::Link& Link, const Environment& Where) : FLink(Link), FWhere(Where) {}

  std::string Name() const override { return Service; }
  bool NeedsRoot() const override { return true; }

  Applied SetAddress(const SetAddressCommand& Order) override {
    NetworkSettings settings = Current();
    settings.Dhcp = Order.Dhcp;
    settings.Address = Order.Address;
    settings.PrefixLength = Order.PrefixLength;
    settings.Gateway = Order.Gateway;
    settings.GatewayMetric = Order.GatewayMetric;
    if (Order.Dhcp) {
      settings.Address = 0;
      settings.PrefixLength = 0;
      settings.Gateway.reset();
      settings.GatewayMetric = 0;
    }
    CheckDnsPassable();
    const fs::file_time_type start = fs::file_time_type::clock::now();
    Apply(settings);
    Applied applied = Applied::Now;
    if (Order.Dhcp) {
      if (!Wait([&] { return HasLease(start); })) {
        throw NoLease(FLink);
      }
    } else if (!HasCarrier(FLink)) {
      // networkd configures a link once it has a carrier, from our file.
      applied = Applied::OnceConnected;
    } else if (!Wait([&] { return Holds(Order.Address); })) {
      throw NetshError(ManagerRefusedText(Service, "it did not set the address of " + FLink.Name));
    }
    PassDns(settings);
    return applied;
  }

  std::vector<Ipv4> StaticDns() override {
    const NetworkSettings settings = Current();
    return settings.DnsFromDhcp ? std::vector<Ipv4>{} : settings.Dns;
  }

  Sources KeptSources() override {
    const NetworkSettings settings = Current();
    return {settings.Dhcp, settings.Dhcp && settings.DnsFromDhcp};
  }

  Applied SetDns(const std::optional<std::vector<Ipv4>>& Servers) override {
    NetworkSettings settings = Current();
    if (!Servers && !(settings.Dhcp && HasLease())) {
      throw NetshError(NoLeaseDnsText(FLink.Name));
    }
    settings.DnsFromDhcp = !Servers;
    settings.Dns = Servers.value_or(std::vector<Ipv4>{});
    CheckDnsPassable();
    const fs::file_time_type start = fs::file_time_type::clock::now();
    Apply(settings);
    // The link asks again after the reconfiguration; its servers are the new lease's.
    if (!Servers && !Wait([&] { return HasLease(start); })) {
      throw NoLease(FLink);
    }
    PassDns(settings);
    return Applied::Now;
  }

 private:
  fs::path OurFile() const { return fs::path(NetworkFolder) / NetworkFileName(FLink.Name); }

  // Our file's settings, or before our first change what networkd holds now.
  NetworkSettings Current() {
    // Our file wins over the live state, so a static address saved while the link had no carrier
    // is not lost at the next change.
    if (auto ours = ParseNetworkFile(ReadText(OurFile()))) {
      return *ours;
    }
    NetworkSettings settings;
    settings.Dhcp = HasLease();
    if (!settings.Dhcp) {
      netlink::RouteSocket socket;
      for (const netlink::InterfaceAddress& address : socket.Addresses()) {
        // Address 0 stands for "none found yet", so the link's first address is kept and later
        // ones are passed over.
        if (address.Index == FLink.Index && settings.Address == 0) {
          settings.Address = address.Address;
          settings.PrefixLength = address.PrefixLength;
        }
      }
      for (const netlink::DefaultRoute& route : socket.DefaultRoutes()) {
        // A default route with gateway 0 names no router and is skipped; the first one with a
        // gateway is kept.
        if (route.Index == FLink.Index && route.Gateway != 0 && !settings.Gateway) {
          settings.Gateway = route.Gateway;
        }
      }
    }
    return settings;
  }

  // A lease networkd wrote since Since, when given.
  bool HasLease(std::optional<fs::file_time_type> Since = std::nullopt) const {
    // The error code form does not throw when the lease file is missing; that simply counts as no
    // lease. The file must also hold an address, so its presence alone is not enough. A write time
    // equal to Since counts as new.
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(LeaseState(FLink.Index), error);
    return !error && (!Since || written >= *Since) &&
           !StateValue(LeaseState(FLink.Index), "ADDRESS").empty();
  }

  // Asks the kernel for the addresses rather than networkd, so true means the address is really on
  // the link.
  bool Holds(Ipv4 Address) const {
    netlink::RouteSocket socket;
    for (const netlink::InterfaceAddress& address : socket.Addresses()) {
      if (address.Index == FLink.Index && address.Address == Address) {
        return true;
      }
    }
    return false;
  }

  // Done is tested before the deadline, so a condition that already holds returns at once without
  // sleeping. The steady clock keeps a change of the system time from stretching or cutting the
  // wait.
  static bool Wait(const std::function<bool()>& Done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LeaseWaitSeconds);
    while (!Done()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        return false;
      }
      std::this_thread::sleep_for(100ms);
    }
    return true;
  }

  void Apply(const NetworkSettings& Settings) {
    std::error_code error;
    fs::create_directories(NetworkFolder, error);
    // The function passed in ignores the old text, because the file is replaced whole.
    ChangeResolverFile(OurFile().string(),
                       [&](const std::string&) { return NetworkFileText(FLink.Name, Settings); });
    SystemBus bus;
    // Reload must come first: it makes networkd read the new file, and ReconfigureLink then
    // applies it to this link. In the other order the link would be set up from the files read
    // earlier. The replies hold nothing needed here and are only released.
    g_variant_unref(bus.Call(Service, "org.freedesktop.network1", "/org/freedesktop/network1",
                             "org.freedesktop.network1.Manager", "Reload", nullptr));
    g_variant_unref(bus.Call(Service, "org.freedesktop.network1", "/org/freedesktop/network1",
                             "org.freedesktop.network1.Manager", "ReconfigureLink",
                             g_variant_new("(i)", FLink.Index)));
  }

  // Asked before networkd changes anything, so that PassDns cannot fail
  // after the link's settings changed.
  void CheckDnsPassable() const {
    if (FindDnsKeeper(FWhere.ResolverPath) != DnsKeeper::Resolved) {
      CheckLinkServersCanChange(FWhere.ResolverPath);
    }
  }

  // With systemd-resolved, networkd hands it the link's servers itself;
  // otherwise they go where the kernel backend puts them.
  void PassDns(const NetworkSettings& Settings) {
    if (FindDnsKeeper(FWhere.ResolverPath) == DnsKeeper::Resolved) {
      return;
    }
    std::vector<Ipv4> servers = Settings.Dns;
    // Only this case reads the lease; a static address uses the listed servers whatever
    // DnsFromDhcp says.
    if (Settings.Dhcp && Settings.DnsFromDhcp) {
      servers = Addresses(StateValue(LeaseState(FLink.Index), "DNS"));
    }
    SetLinkServers(FLink, ServerTexts(servers), FWhere.ResolverPath);
  }

  netlink::Link FLink;
  Environment FWhere;
};

}  // namespace

std::unique_ptr<Backend> NetworkdOnBus(const netlink::Link& Link, const Environment& Where) {
  if (!SystemBus::Available()) {
    return nullptr;
  }
  SystemBus bus;
  if (!bus.HasOwner("org.freedesktop.network1")) {
    return nullptr;
  }
  // networkd's word for whether it configures the link ("unmanaged" when no
  // .network file matches it).
  std::string state;
  try {
    GVariant* link = bus.Call(Service, "org.freedesktop.network1", "/org/freedesktop/network1",
                              "org.freedesktop.network1.Manager", "GetLinkByIndex",
                              g_variant_new("(i)", Link.Index));
    const gchar* path = nullptr;
    g_variant_get(link, "(&s&o)", nullptr, &path);
    GVariant* reply = bus.Call(
        Service, "org.freedesktop.network1", path, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", "org.freedesktop.network1.Link", "AdministrativeState"));
    g_variant_unref(link);
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    state = g_variant_get_string(value, nullptr);
    g_variant_unref(value);
    g_variant_unref(reply);
  } catch (const NetshError&) {
    return nullptr;
  }
  if (state.empty() || state == "unmanaged" || state == "pending" || state == "linger") {
    return nullptr;
  }
  return std::make_unique<Networkd>(Link, Where);
}

}  // namespace zandel::netsh
