#pragma once
// Calls to systemd's services (systemd-networkd, systemd-resolved) on the
// D-Bus system bus, synchronous, each with a time limit. Used by one thread.

#include <gio/gio.h>

#include <string>

namespace zandel::netsh {

class SystemBus {
 public:
  // Raises NetshError when there is no system bus.
  SystemBus();
  ~SystemBus();
  SystemBus(const SystemBus&) = delete;
  SystemBus& operator=(const SystemBus&) = delete;

  // Whether some program holds the bus name (the service runs).
  bool HasOwner(const char* Name);

  // Takes Parameters (a floating GVariant, may be null); the reply is freed
  // by the caller (g_variant_unref). Raises NetshError with the service's
  // own words when it refuses, naming Service.
  GVariant* Call(const char* Service, const char* Destination, const char* Path,
                 const char* Interface, const char* Method, GVariant* Parameters);

  // Whether the bus is there at all, without raising.
  static bool Available();

 private:
  GDBusConnection* FConnection = nullptr;
};

}  // namespace zandel::netsh
