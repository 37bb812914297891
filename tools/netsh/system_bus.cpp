/*
 * Wraps GLib's synchronous D-Bus calls on the system bus. A SystemBus holds one reference to the
 * connection for its lifetime, and HasOwner and Call both send over it. HasOwner treats a failed
 * call as a plain no, while the constructor and Call turn a GLib error into a NetshError through
 * TakeMessage.
 */
#include "tools/netsh/system_bus.h"

#include <gio/gio.h>

#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

// Handed to GLib in milliseconds, so a service that does not answer holds a call up for 20
// seconds.
constexpr int CallTimeLimitMs = 20000;

// Takes the error over and frees it, so the caller must not touch its pointer afterwards. For an
// error sent by the service, GLib puts the D-Bus error name before the text. Stripping it leaves
// the service's own words.
std::string TakeMessage(GError* Error) {
  std::string message = Error != nullptr ? Error->message : "unknown error";
  if (Error != nullptr && g_dbus_error_is_remote_error(Error)) {
    g_dbus_error_strip_remote_error(Error);
    message = Error->message;
  }
  g_clear_error(&Error);
  return message;
}

}  // namespace

SystemBus::SystemBus() {
  GError* error = nullptr;
  // GLib hands out one shared connection with a reference for the caller, which the destructor
  // gives back.
  FConnection = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
  if (FConnection == nullptr) {
    throw NetshError("Cannot reach the system bus: " + TakeMessage(error) + ".");
  }
}

SystemBus::~SystemBus() {
  g_object_unref(FConnection);
}

bool SystemBus::Available() {
  GError* error = nullptr;
  GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
  if (connection == nullptr) {
    g_clear_error(&error);
    return false;
  }
  g_object_unref(connection);
  return true;
}

bool SystemBus::HasOwner(const char* Name) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      FConnection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "NameHasOwner", g_variant_new("(s)", Name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
      CallTimeLimitMs, nullptr, &error);
  if (reply == nullptr) {
    g_clear_error(&error);
    return false;
  }
  // GLib writes a gboolean, which is an int. A C++ bool would be too small for it.
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned != FALSE;
}

GVariant* SystemBus::Call(const char* Service, const char* Destination, const char* Path,
                          const char* Interface, const char* Method, GVariant* Parameters) {
  GError* error = nullptr;
  // A null reply type lets a reply of whatever shape through, so the caller has to know the
  // signature it unpacks.
  GVariant* reply = g_dbus_connection_call_sync(FConnection, Destination, Path, Interface, Method,
                                                Parameters, nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                CallTimeLimitMs, nullptr, &error);
  if (reply == nullptr) {
    // Tested before TakeMessage, which frees the error.
    const bool denied = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED) ||
                        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_AUTH_FAILED);
    const std::string message = TakeMessage(error);
    throw NetshError(denied ? ManagerRefusedText(Service, "not authorised (" + message + ")")
                            : ManagerRefusedText(Service, message));
  }
  return reply;
}

}  // namespace zandel::netsh
