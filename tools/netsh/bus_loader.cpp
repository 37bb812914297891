// netsh's side of bus_module.h: the module is loaded at the first call that
// needs the bus, and only when a bus may be there.

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/netsh/bus_module.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/program.h"

namespace zandel::netsh {
namespace {

// Where GIO looks for the system bus when the environment names none.
constexpr const char* SystemBusSocket = "/var/run/dbus/system_bus_socket";

bool BusMayBeThere() {
  struct stat socket {};
  return std::getenv("DBUS_SYSTEM_BUS_ADDRESS") != nullptr || stat(SystemBusSocket, &socket) == 0;
}

const BusCalls* LoadModule() {
  const std::string module =
      (std::filesystem::path(OwnProgram()).parent_path() / BusModuleFile).string();
  // Kept loaded for the program's life: the backends' code is in it.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw NetshError("Cannot reach the system bus: " + module + " cannot be loaded (" +
                     std::string(why != nullptr ? why : "unknown error") + ").");
  }
  using Entry = decltype(&ZandelNetshBusCalls);
  auto* const entry = reinterpret_cast<Entry>(dlsym(handle, "ZandelNetshBusCalls"));
  if (entry == nullptr) {
    throw NetshError("Cannot reach the system bus: " + module + " is damaged.");
  }
  return entry();
}

}  // namespace

const BusCalls* SystemBusCalls() {
  static const BusCalls* const calls = BusMayBeThere() ? LoadModule() : nullptr;
  return calls;
}

const BusCalls& RequireSystemBus() {
  const BusCalls* calls = SystemBusCalls();
  if (calls == nullptr) {
    throw NetshError(std::string("Cannot reach the system bus: there is no ") + SystemBusSocket +
                     ".");
  }
  return *calls;
}

}  // namespace zandel::netsh
