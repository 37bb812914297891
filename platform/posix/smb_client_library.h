#pragma once
// libsmbclient, loaded the first time the network neighbourhood is walked
// rather than linked: no other part of Zandel needs it, and the package
// only recommends it. Loaded once per process and kept; safe from any thread.

#include <libsmbclient.h>

namespace zandel::platform {

// The functions of libsmbclient the neighbourhood source calls, by the
// library's own names.
struct SmbClientLibrary {
  decltype(&::smbc_new_context) NewContext;
  decltype(&::smbc_free_context) FreeContext;
  decltype(&::smbc_init_context) InitContext;
  decltype(&::smbc_setDebug) SetDebug;
  decltype(&::smbc_setLogCallback) SetLogCallback;
  decltype(&::smbc_setFunctionAuthDataWithContext) SetFunctionAuthDataWithContext;
  decltype(&::smbc_setTimeout) SetTimeout;
  decltype(&::smbc_setOptionUseKerberos) SetOptionUseKerberos;
  decltype(&::smbc_setOptionUseCCache) SetOptionUseCCache;
  decltype(&::smbc_setOptionProtocols) SetOptionProtocols;
  decltype(&::smbc_setConfiguration) SetConfiguration;
  decltype(&::smbc_getFunctionOpendir) GetFunctionOpendir;
  decltype(&::smbc_getFunctionReaddir) GetFunctionReaddir;
  decltype(&::smbc_getFunctionClosedir) GetFunctionClosedir;
};

// The loaded library; raises std::runtime_error naming the library, the
// package that brings it and the loader's reason when it cannot be loaded.
const SmbClientLibrary& SmbClient();

}  // namespace zandel::platform
