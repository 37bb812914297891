// The module's side of bus_module.h: the calls netsh makes over the system bus.

#include <gio/gio.h>
#include <sys/socket.h>

#include "tools/netsh/bus_module.h"
#include "tools/netsh/system_bus.h"

namespace zandel::netsh {
namespace {

using netlink::Ipv4;

bool HasOwner(const char* Name) {
  SystemBus bus;
  return bus.HasOwner(Name);
}

void SetResolvedServers(const netlink::Link& Link, const ServerList& Servers) {
  GVariantBuilder addresses;
  g_variant_builder_init(&addresses, G_VARIANT_TYPE("a(iay)"));
  for (const std::string& server : Servers) {
    const std::optional<Ipv4> address = netlink::ParseIpv4(server);
    if (!address) {
      continue;
    }
    const guint8 bytes[4] = {static_cast<guint8>(*address >> 24),
                             static_cast<guint8>(*address >> 16),
                             static_cast<guint8>(*address >> 8), static_cast<guint8>(*address)};
    g_variant_builder_add(
        &addresses, "(i@ay)", AF_INET,
        g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes, sizeof bytes, sizeof(guint8)));
  }
  SystemBus bus;
  g_variant_unref(bus.Call("systemd-resolved", "org.freedesktop.resolve1",
                           "/org/freedesktop/resolve1", "org.freedesktop.resolve1.Manager",
                           "SetLinkDNS", g_variant_new("(ia(iay))", Link.Index, &addresses)));
}

constexpr BusCalls Calls{SystemBus::Available, HasOwner, NetworkdOnBus, SetResolvedServers};

}  // namespace
}  // namespace zandel::netsh

extern "C" const zandel::netsh::BusCalls* ZandelNetshBusCalls() {
  return &zandel::netsh::Calls;
}
