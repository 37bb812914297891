#pragma once
// What the shared operations need of the program that runs them: the
// programs they start, how the read-back waits, and the system's language.
// DefaultOperationServices() wires each to the platform layer; a test copies
// it and replaces the members it needs. The window's services hold these
// (app/form/form_services.h); zandel-cli hands them over as they are.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/operations/settings_readback.h"
#include "netconfig/command_runner.h"
#include "platform/elevation.h"
#include "platform/user_state.h"

namespace zandel {

struct TOperationServices {
  // The system default language and locale identifiers (1042 is Korean).
  std::function<std::uint16_t()> SystemDefaultLangId;
  std::function<std::uint32_t()> SystemDefaultLcid;
  // The programs the operations start (netsh through the console command
  // runner, ipconfig through the capture), the DHCP question, and netsh's
  // limit.
  TCommandServices Commands;
  // How long and how often an apply looks again for an automatic address.
  TReadBackPolling ReadBack;
  // Whether an apply's commands need rights this process lacks, and the
  // start of this program again with them (app/operations/elevated_apply.h).
  std::function<bool()> ApplyNeedsElevation = platform::ApplyNeedsElevation;
  std::function<platform::ElevatedResult(const std::vector<std::string>& Arguments,
                                         const std::function<void()>& Started)>
      RunElevated = platform::RunThisProgramElevated;
  // Where the user's state files go, and the start of this program again in
  // the background (platform/user_state.h), for a trial apply that outlives
  // its terminal.
  std::function<std::string()> StateFolder = platform::UserStateFolder;
  std::function<long(const std::vector<std::string>& Arguments)> StartDetached =
      platform::StartDetachedSelf;
};

// The platform's services.
TOperationServices DefaultOperationServices();

}  // namespace zandel
