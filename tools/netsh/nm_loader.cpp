// Whether NetworkManager owns the link, asked of the bus first; only then is
// the module with NetworkManager's client loaded (nm_module.h).

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tools/netsh/backend.h"
#include "tools/netsh/bus_module.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/nm_module.h"
#include "tools/netsh/program.h"

namespace zandel::netsh {

std::unique_ptr<Backend> NetworkManagerBackend(const netlink::Link& Link) {
  const BusCalls* bus = SystemBusCalls();
  if (bus == nullptr || !bus->Reachable() || !bus->HasOwner("org.freedesktop.NetworkManager")) {
    return nullptr;
  }
  const std::string module =
      (std::filesystem::path(OwnProgram()).parent_path() / NetworkManagerModuleFile).string();
  // Kept loaded for the program's life: the backend's code is in it.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // NetworkManager runs: changing the link behind its back would not last.
    const char* why = dlerror();
    throw NetshError(ManagerRefusedText(
        "NetworkManager", "its client " + module + " cannot be loaded (" +
                              std::string(why != nullptr ? why : "unknown error") + ")"));
  }
  using TMaker = decltype(&ZandelNetshNetworkManager);
  auto* const maker = reinterpret_cast<TMaker>(dlsym(handle, "ZandelNetshNetworkManager"));
  if (maker == nullptr) {
    throw NetshError(ManagerRefusedText("NetworkManager", "its client " + module + " is damaged"));
  }
  return std::unique_ptr<Backend>(maker(Link));
}

}  // namespace zandel::netsh
