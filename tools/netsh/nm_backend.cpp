// NetworkManager through libnm: the device's connection profile is changed
// and saved and then activated, so the settings are NetworkManager's own and
// last across renewals, re-plugs and restarts. NetworkManager asks its own
// authorisation (polkit) for the change. Built as a module of its own, which
// netsh loads only when NetworkManager runs (nm_module.h).

#include <NetworkManager.h>

#include <chrono>
#include <functional>

#include "tools/netsh/backend.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/nm_module.h"

namespace zandel::netsh {
namespace {

constexpr const char* Manager = "NetworkManager";

[[noreturn]] void Refused(GError* Error) {
  std::string message = Error != nullptr ? Error->message : "unknown error";
  if (Error != nullptr && g_dbus_error_is_remote_error(Error)) {
    g_dbus_error_strip_remote_error(Error);
    message = Error->message;
  }
  g_clear_error(&Error);
  while (!message.empty() && (message.back() == '.' || message.back() == '\n')) {
    message.pop_back();
  }
  throw NetshError(ManagerRefusedText(Manager, message));
}

// Runs the client's main context until Done says so or the time is up.
bool RunUntil(const std::function<bool()>& Done, std::chrono::milliseconds Limit) {
  const auto deadline = std::chrono::steady_clock::now() + Limit;
  const guint wake = g_timeout_add(
      50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  bool done = Done();
  while (!done && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    done = Done();
  }
  g_source_remove(wake);
  return done;
}

struct AsyncResult {
  GAsyncResult* Result = nullptr;
  ~AsyncResult() {
    if (Result != nullptr) {
      g_object_unref(Result);
    }
  }
  static void Store(GObject* /*Source*/, GAsyncResult* Result, gpointer Data) {
    static_cast<AsyncResult*>(Data)->Result = G_ASYNC_RESULT(g_object_ref(Result));
  }
  void Wait() {
    RunUntil([this] { return Result != nullptr; }, std::chrono::seconds(30));
    if (Result == nullptr) {
      throw NetshError(ManagerRefusedText(Manager, "it did not answer in time"));
    }
  }
};

// A profile that stands for settings someone else made (external) or that
// goes when the device goes down (volatile) is not the device's lasting one.
// One NetworkManager generated, as the first wired profile it makes by itself,
// is: a change saves it as the user's own, as its own tools do.
bool IsLastingProfile(NMRemoteConnection* Profile) {
  const auto flags = nm_remote_connection_get_flags(Profile);
  return (flags & (NM_SETTINGS_CONNECTION_FLAG_VOLATILE | NM_SETTINGS_CONNECTION_FLAG_EXTERNAL)) ==
         0;
}

// The order in which NetworkManager picks a profile to start on a device by
// itself: one it may start at all, then the higher priority, then the one
// used last.
bool StartsBefore(NMConnection* A, NMConnection* B) {
  NMSettingConnection* a = nm_connection_get_setting_connection(A);
  NMSettingConnection* b = nm_connection_get_setting_connection(B);
  if (a == nullptr || b == nullptr) {
    return a != nullptr;
  }
  const bool autoA = nm_setting_connection_get_autoconnect(a) != FALSE;
  const bool autoB = nm_setting_connection_get_autoconnect(b) != FALSE;
  if (autoA != autoB) {
    return autoA;
  }
  const int priorityA = nm_setting_connection_get_autoconnect_priority(a);
  const int priorityB = nm_setting_connection_get_autoconnect_priority(b);
  if (priorityA != priorityB) {
    return priorityA > priorityB;
  }
  return nm_setting_connection_get_timestamp(a) > nm_setting_connection_get_timestamp(b);
}

class NetworkManager final : public Backend {
 public:
  NetworkManager(NMClient* Client, NMDevice* Device, const netlink::Link& Link)
      : FClient(Client), FDevice(NM_DEVICE(g_object_ref(Device))), FLink(Link) {}
  ~NetworkManager() override {
    if (FNewProfile != nullptr) {
      g_object_unref(FNewProfile);
    }
    g_object_unref(FDevice);
    g_object_unref(FClient);
  }
  NetworkManager(const NetworkManager&) = delete;
  NetworkManager& operator=(const NetworkManager&) = delete;

  std::string Name() const override { return Manager; }
  bool NeedsRoot() const override { return false; }

  Applied SetAddress(const SetAddressCommand& Order) override {
    NMRemoteConnection* profile = Profile();
    NMSettingIPConfig* ip4 = Ipv4Setting(profile);
    nm_setting_ip_config_clear_addresses(ip4);
    if (Order.Dhcp) {
      g_object_set(ip4, NM_SETTING_IP_CONFIG_METHOD, NM_SETTING_IP4_CONFIG_METHOD_AUTO,
                   NM_SETTING_IP_CONFIG_GATEWAY, nullptr, NM_SETTING_IP_CONFIG_ROUTE_METRIC,
                   static_cast<gint64>(-1), nullptr);
    } else {
      GError* error = nullptr;
      NMIPAddress* address = nm_ip_address_new(AF_INET, netlink::FormatIpv4(Order.Address).c_str(),
                                               static_cast<guint>(Order.PrefixLength), &error);
      if (address == nullptr) {
        Refused(error);
      }
      nm_setting_ip_config_add_address(ip4, address);
      nm_ip_address_unref(address);
      const std::string gateway = Order.Gateway ? netlink::FormatIpv4(*Order.Gateway) : "";
      // Zandel always sends gwmetric=0, Windows' automatic metric; NetworkManager's
      // automatic one is -1.
      const gint64 metric =
          Order.GatewayMetric == 0 ? gint64{-1} : static_cast<gint64>(Order.GatewayMetric);
      // NetworkManager checks the address itself too, each time it puts it
      // on the link, and leaves it off when another machine holds it.
      constexpr int DadMilliseconds = 200;
      g_object_set(ip4, NM_SETTING_IP_CONFIG_METHOD, NM_SETTING_IP4_CONFIG_METHOD_MANUAL,
                   NM_SETTING_IP_CONFIG_GATEWAY, gateway.empty() ? nullptr : gateway.c_str(),
                   NM_SETTING_IP_CONFIG_ROUTE_METRIC, metric, NM_SETTING_IP_CONFIG_DAD_TIMEOUT,
                   DadMilliseconds, nullptr);
    }
    const Applied applied = SaveAndActivate(profile);
    if (Order.Dhcp) {
      // Without a carrier NetworkManager starts the profile itself once the
      // link is connected, which may be within the wait.
      WaitForLease();
      return Applied::Now;
    }
    return applied;
  }

  std::vector<Ipv4> StaticDns() override {
    NMSettingIPConfig* ip4 = Ipv4Setting(Profile());
    std::vector<Ipv4> servers;
    for (guint i = 0; i < nm_setting_ip_config_get_num_dns(ip4); ++i) {
      if (const auto server =
              netlink::ParseIpv4(nm_setting_ip_config_get_dns(ip4, static_cast<int>(i)))) {
        servers.push_back(*server);
      }
    }
    return servers;
  }

  // A device without a profile of its own gets one on DHCP at the first change.
  Sources KeptSources() override {
    NMRemoteConnection* profile = ExistingProfile();
    if (profile == nullptr) {
      return {true, true};
    }
    NMSettingIPConfig* ip4 = nm_connection_get_setting_ip4_config(NM_CONNECTION(profile));
    const char* method = ip4 == nullptr ? nullptr : nm_setting_ip_config_get_method(ip4);
    const bool dhcp = method == nullptr || std::string(method) == NM_SETTING_IP4_CONFIG_METHOD_AUTO;
    return {dhcp,
            dhcp && (ip4 == nullptr || nm_setting_ip_config_get_ignore_auto_dns(ip4) == FALSE)};
  }

  Applied SetDns(const std::optional<std::vector<Ipv4>>& Servers) override {
    NMRemoteConnection* profile = Profile();
    NMSettingIPConfig* ip4 = Ipv4Setting(profile);
    if (!Servers && !HasLease(ip4)) {
      throw NetshError(NoLeaseDnsText(FLink.Name));
    }
    nm_setting_ip_config_clear_dns(ip4);
    if (Servers) {
      for (const Ipv4 server : *Servers) {
        nm_setting_ip_config_add_dns(ip4, netlink::FormatIpv4(server).c_str());
      }
    }
    g_object_set(ip4, NM_SETTING_IP_CONFIG_IGNORE_AUTO_DNS, Servers ? TRUE : FALSE, nullptr);
    return SaveAndActivate(profile);
  }

 private:
  // The profile the device runs, else the one NetworkManager would start on
  // it next, so that a change made while the link has no carrier is the one
  // started once it has; a new one only when the device has none. Every
  // profile for the device counts, not only those it could start now: a
  // device without a carrier can start none.
  NMRemoteConnection* Profile() {
    if (ExistingProfile() == nullptr) {
      FProfile = NewProfile();
    }
    return FProfile;
  }

  // The same without making one: null when the device has none.
  NMRemoteConnection* ExistingProfile() {
    if (FProfile != nullptr) {
      return FProfile;
    }
    if (NMActiveConnection* active = nm_device_get_active_connection(FDevice)) {
      NMRemoteConnection* running = nm_active_connection_get_connection(active);
      if (running != nullptr && IsLastingProfile(running)) {
        return FProfile = running;
      }
    }
    const GPtrArray* profiles = nm_client_get_connections(FClient);
    for (guint i = 0; profiles != nullptr && i < profiles->len; ++i) {
      auto* candidate = static_cast<NMRemoteConnection*>(g_ptr_array_index(profiles, i));
      if (IsLastingProfile(candidate) &&
          nm_device_connection_compatible(FDevice, NM_CONNECTION(candidate), nullptr) &&
          (FProfile == nullptr ||
           StartsBefore(NM_CONNECTION(candidate), NM_CONNECTION(FProfile)))) {
        FProfile = candidate;
      }
    }
    return FProfile;
  }

  NMRemoteConnection* NewProfile() {
    NMConnection* connection = nm_simple_connection_new();
    NMSetting* general = nm_setting_connection_new();
    char* uuid = nm_utils_uuid_generate();
    g_object_set(general, NM_SETTING_CONNECTION_ID, FLink.Name.c_str(), NM_SETTING_CONNECTION_UUID,
                 uuid, NM_SETTING_CONNECTION_TYPE, NM_SETTING_WIRED_SETTING_NAME,
                 NM_SETTING_CONNECTION_INTERFACE_NAME, FLink.Name.c_str(), nullptr);
    g_free(uuid);
    nm_connection_add_setting(connection, general);
    nm_connection_add_setting(connection, nm_setting_wired_new());
    NMSetting* ip4 = nm_setting_ip4_config_new();
    g_object_set(ip4, NM_SETTING_IP_CONFIG_METHOD, NM_SETTING_IP4_CONFIG_METHOD_AUTO, nullptr);
    nm_connection_add_setting(connection, ip4);
    AsyncResult added;
    nm_client_add_connection2(FClient,
                              nm_connection_to_dbus(connection, NM_CONNECTION_SERIALIZE_ALL),
                              NM_SETTINGS_ADD_CONNECTION2_FLAG_TO_DISK, nullptr, FALSE, nullptr,
                              AsyncResult::Store, &added);
    g_object_unref(connection);
    added.Wait();
    GError* error = nullptr;
    NMRemoteConnection* profile =
        nm_client_add_connection2_finish(FClient, added.Result, nullptr, &error);
    if (profile == nullptr) {
      Refused(error);
    }
    FNewProfile = profile;
    return profile;
  }

  static NMSettingIPConfig* Ipv4Setting(NMRemoteConnection* Profile) {
    NMConnection* connection = NM_CONNECTION(Profile);
    NMSettingIPConfig* ip4 = nm_connection_get_setting_ip4_config(connection);
    if (ip4 == nullptr) {
      nm_connection_add_setting(connection, nm_setting_ip4_config_new());
      ip4 = nm_connection_get_setting_ip4_config(connection);
    }
    return ip4;
  }

  bool HasLease(NMSettingIPConfig* Ip4) {
    const char* method = nm_setting_ip_config_get_method(Ip4);
    if (method == nullptr || std::string(method) != NM_SETTING_IP4_CONFIG_METHOD_AUTO) {
      return false;
    }
    NMDhcpConfig* lease = nm_device_get_dhcp4_config(FDevice);
    return lease != nullptr && nm_dhcp_config_get_one_option(lease, "ip_address") != nullptr;
  }

  // The profile is saved first, so a link without a carrier takes it once it
  // is connected: NetworkManager refuses to start a profile there, or gives
  // up the start when the carrier goes during it.
  Applied SaveAndActivate(NMRemoteConnection* Profile) {
    AsyncResult saved;
    nm_remote_connection_commit_changes_async(Profile, TRUE, nullptr, AsyncResult::Store, &saved);
    saved.Wait();
    GError* error = nullptr;
    if (!nm_remote_connection_commit_changes_finish(Profile, saved.Result, &error)) {
      Refused(error);
    }
    AsyncResult activated;
    nm_client_activate_connection_async(FClient, NM_CONNECTION(Profile), FDevice, nullptr, nullptr,
                                        AsyncResult::Store, &activated);
    activated.Wait();
    NMActiveConnection* active =
        nm_client_activate_connection_finish(FClient, activated.Result, &error);
    if (active == nullptr) {
      if (!HasCarrier(FLink)) {
        g_clear_error(&error);
        return Applied::OnceConnected;
      }
      Refused(error);
    }
    const bool dhcp = std::string(nm_setting_ip_config_get_method(Ipv4Setting(Profile))) ==
                      NM_SETTING_IP4_CONFIG_METHOD_AUTO;
    // A static profile is up at once; a DHCP one waits for its lease after this.
    if (dhcp) {
      g_object_unref(active);
      return Applied::Now;
    }
    const bool up = RunUntil(
        [active] {
          return nm_active_connection_get_state(active) >= NM_ACTIVE_CONNECTION_STATE_ACTIVATED;
        },
        std::chrono::seconds(LeaseWaitSeconds));
    const auto state = nm_active_connection_get_state(active);
    g_object_unref(active);
    if (up && state == NM_ACTIVE_CONNECTION_STATE_ACTIVATED) {
      return Applied::Now;
    }
    if (!HasCarrier(FLink)) {
      return Applied::OnceConnected;
    }
    throw NetshError(
        ManagerRefusedText(Manager, "it could not bring the connection " + FLink.Name + " up"));
  }

  void WaitForLease() {
    const bool leased = RunUntil(
        [this] {
          NMDhcpConfig* lease = nm_device_get_dhcp4_config(FDevice);
          return nm_device_get_state(FDevice) == NM_DEVICE_STATE_ACTIVATED && lease != nullptr &&
                 nm_dhcp_config_get_one_option(lease, "ip_address") != nullptr;
        },
        std::chrono::seconds(LeaseWaitSeconds));
    if (!leased) {
      throw NoLease(FLink);
    }
  }

  NMClient* FClient;
  NMDevice* FDevice;
  netlink::Link FLink;
  NMRemoteConnection* FProfile = nullptr;
  NMRemoteConnection* FNewProfile = nullptr;  // owned: made by us
};

}  // namespace

}  // namespace zandel::netsh

extern "C" zandel::netsh::Backend* ZandelNetshNetworkManager(const zandel::netlink::Link& Link) {
  using namespace zandel::netsh;
  GError* error = nullptr;
  NMClient* client = nm_client_new(nullptr, &error);
  if (client == nullptr) {
    g_clear_error(&error);
    return nullptr;
  }
  NMDevice* device = nm_client_get_device_by_iface(client, Link.Name.c_str());
  if (!nm_client_get_nm_running(client) || device == nullptr || !nm_device_get_managed(device)) {
    g_object_unref(client);
    return nullptr;
  }
  return std::make_unique<NetworkManager>(client, device, Link).release();
}
