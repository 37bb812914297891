#pragma once
// Apply in a process without an administrator's rights (Windows): the netsh
// commands run in a helper, this very program started again with those
// rights through the system's consent prompt. The helper is handed the
// values, never command lines: it checks them and builds the commands with
// the apply sequence's own code, runs them in its order and writes each
// command line, how it ended and what it printed into a new file of a folder
// made for the exchange. This side checks that file and then runs the
// sequence over those results, so that the message, the failure texts and the
// read-back are those of a direct run. One thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/operations/apply_sequence.h"
#include "app/operations/apply_values.h"
#include "platform/adapters.h"
#include "platform/elevation.h"
#include "platform/process.h"

namespace zandel {

struct TOperationServices;

// The first argument of the helper mode, followed by HelperArguments.
inline constexpr std::string_view ElevatedApplyArgument = "--elevated-apply";

// The apply sequence over Services and FrontEnd, its netsh commands run by the
// elevated helper where Services.Elevation says they need rights this process
// lacks; values that the sequence refuses are refused without a prompt. A
// refused or cancelled prompt runs nothing and gives ConsentRefused.
TApplyOutcome RunApply(bool KoreanUI, const TOperationServices& Services, TApplyFrontEnd& FrontEnd);

// The status text of a refused or cancelled consent prompt.
std::string ConsentRefusedText(bool KoreanUI);

// The helper mode, with the arguments that follow ElevatedApplyArgument: runs
// the commands for the values over Services.Commands and writes the results
// file. Its exit code: 0 written, 1 not written, 2 arguments not understood.
int RunElevatedApplyHelper(const std::vector<std::string>& Arguments,
                           const TOperationServices& Services);

// What the helper is handed: the new file for its results, then the values.
std::vector<std::string> HelperArguments(const std::string& ResultsFile,
                                         const TApplyValues& Values);

// One command the helper ran.
struct THelperCommand {
  std::string CmdLine;
  platform::ProcessResult Result;
};

// What the helper hands back: whether it asked the connection's DHCP state,
// and the commands in the order it ran them.
struct THelperResults {
  std::optional<platform::DhcpState> Dhcp;
  std::vector<THelperCommand> Commands;
};

// The results file's bytes, and its reading: nullopt for anything that is not
// exactly such a file (cut short, a count or size out of range, bytes after
// its end).
std::string WriteHelperResults(const THelperResults& Results);
std::optional<THelperResults> ReadHelperResults(std::string_view Bytes);

}  // namespace zandel
