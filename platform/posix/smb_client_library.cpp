#include "platform/posix/smb_client_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <variant>

namespace zandel::platform {
namespace {

// The library's ABI name: the one its Debian package, libsmbclient, ships.
constexpr const char* LibraryName = "libsmbclient.so.0";
constexpr const char* PackageName = "libsmbclient";

std::string LoadErrorText(const std::string& Reason) {
  return std::string("The network neighbourhood cannot be listed: the SMB client library ") +
         LibraryName + " could not be loaded (" + Reason + "). Install the package " + PackageName +
         " to list it.";
}

std::string LastLoaderError() {
  const char* text = dlerror();
  return text != nullptr ? text : "unknown error";
}

template <typename Function>
void Bind(void* Library, const char* Name, Function& Into) {
  void* symbol = dlsym(Library, Name);
  if (symbol == nullptr) {
    throw std::runtime_error(LoadErrorText(LastLoaderError()));
  }
  // POSIX guarantees that a function's address converts through void*.
  Into = reinterpret_cast<Function>(symbol);
}

// The library, or the text of why it could not be loaded; tried once.
std::variant<SmbClientLibrary, std::string> Load() {
  // Kept for the process's life: libsmbclient holds global state that does
  // not survive unloading.
  void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return LoadErrorText(LastLoaderError());
  }
  SmbClientLibrary functions{};
  try {
    Bind(library, "smbc_new_context", functions.NewContext);
    Bind(library, "smbc_free_context", functions.FreeContext);
    Bind(library, "smbc_init_context", functions.InitContext);
    Bind(library, "smbc_setDebug", functions.SetDebug);
    Bind(library, "smbc_setLogCallback", functions.SetLogCallback);
    Bind(library, "smbc_setFunctionAuthDataWithContext", functions.SetFunctionAuthDataWithContext);
    Bind(library, "smbc_setTimeout", functions.SetTimeout);
    Bind(library, "smbc_setOptionUseKerberos", functions.SetOptionUseKerberos);
    Bind(library, "smbc_setOptionUseCCache", functions.SetOptionUseCCache);
    Bind(library, "smbc_setOptionProtocols", functions.SetOptionProtocols);
    Bind(library, "smbc_setConfiguration", functions.SetConfiguration);
    Bind(library, "smbc_getFunctionOpendir", functions.GetFunctionOpendir);
    Bind(library, "smbc_getFunctionReaddir", functions.GetFunctionReaddir);
    Bind(library, "smbc_getFunctionClosedir", functions.GetFunctionClosedir);
  } catch (const std::runtime_error& error) {
    return std::string(error.what());
  }
  return functions;
}

}  // namespace

const SmbClientLibrary& SmbClient() {
  static const std::variant<SmbClientLibrary, std::string> loaded = Load();
  if (const auto* reason = std::get_if<std::string>(&loaded)) {
    throw std::runtime_error(*reason);
  }
  return std::get<SmbClientLibrary>(loaded);
}

}  // namespace zandel::platform
