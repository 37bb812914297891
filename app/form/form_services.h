#pragma once
// The outside services the main window uses, injected so that tests can put
// stand-ins in their place. DefaultFormServices() wires each to the platform
// layer; a test copies it and replaces the members it needs. Add a service as
// one member here and one line in form_services.cpp.

#include <cstdint>
#include <functional>
#include <string>

#include "app/operations/settings_readback.h"
#include "netconfig/command_runner.h"

namespace zandel {

namespace platform {
class NetEnumSource;
}  // namespace platform

class TStrings;

struct TFormServices {
  // The system default language and locale identifiers (1042 is Korean).
  std::function<std::uint16_t()> SystemDefaultLangId;
  std::function<std::uint32_t()> SystemDefaultLcid;
  // Hands a web address to the desktop's default handler; the result is not
  // reported.
  std::function<void(const std::string& Address)> ShellOpen;

  // The programs the window starts (netsh through the console command runner,
  // ipconfig through the capture), the DHCP question, and netsh's limit.
  TCommandServices Commands;
  // Appends the names of the network's servers to the list.
  std::function<void(TStrings& List)> ListNetworkServers;
  // How long and how often Apply looks again for an automatic address.
  TReadBackPolling ReadBack;
};

// The type's name before it took the T of the program's types; kept so that
// front ends written against it still build, until they say TFormServices.
using FormServices = TFormServices;

// The platform's services.
TFormServices DefaultFormServices();

// Appends the names of the servers in Source's network neighbourhood to
// List, after the entries it has: the platform's ListNetworkServers, over any
// source.
void AppendNetworkServers(platform::NetEnumSource& Source, TStrings& List);

}  // namespace zandel
