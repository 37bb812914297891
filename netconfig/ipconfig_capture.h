#pragma once
// Runs ipconfig and hands back what it printed, as ANSI text. The window reads
// the settings in force through this, starting ipconfig through the same
// services as its netsh commands, so its tests put a stand-in for both in one
// place. Blocks the calling thread until ipconfig has ended.

#include <chrono>

#include "netconfig/command_runner.h"

namespace zandel {

// ipconfig still running after this long is ended and given up on.
inline constexpr std::chrono::seconds IpconfigTimeLimit{30};

// Runs "ipconfig" ("ipconfig /all" when All: the DNS servers are only listed
// then) in a hidden console. Text holds what it printed, whatever its exit
// code; nothing when it was ended after the limit, since half a listing would
// set boxes from whichever adapters came first.
TCommandResult CaptureIpconfig(const TCommandServices& Services, bool All);

}  // namespace zandel
