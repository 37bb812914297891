#pragma once
// The outside services the main window uses, injected so that tests can put
// stand-ins in their place. DefaultFormServices() wires each to the platform
// layer; a test copies it and replaces the members it needs. Add a service as
// one member here and one line in form_services.cpp.

#include <cstdint>
#include <functional>
#include <string>

#include "app/settings_readback.h"
#include "netconfig/command_runner.h"
#include "netconfig/ipconfig_capture.h"

namespace zandel {

class TStrings;

struct FormServices {
  // The system default language and locale identifiers (1042 is Korean).
  std::function<std::uint16_t()> SystemDefaultLangId;
  std::function<std::uint32_t()> SystemDefaultLcid;
  // Hands a web address to the desktop's default handler; the result is not
  // reported.
  std::function<void(const std::string& Address)> ShellOpen;

  // The console command runner's processes and DHCP question, and its limit.
  TCommandServices Commands;
  // Appends the names of the network's servers to the list.
  std::function<void(TStrings& List)> ListNetworkServers;
  // Runs ipconfig ("/all" when All) and hands back what it printed.
  std::function<TIpconfigOutput(bool All)> CaptureIpconfig;
  // How long and how often Apply looks again for an automatic address.
  TReadBackPolling ReadBack;
};

// The platform's services.
FormServices DefaultFormServices();

}  // namespace zandel
