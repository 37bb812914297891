/*
 * Runs ipconfig through the caller's services, but under IpconfigTimeLimit instead of their own
 * TimeLimit; a timeout clears Text while Outcome still reports it.
 */
#include "netconfig/ipconfig_capture.h"

#include "platform/process.h"

namespace zandel {

TCommandResult CaptureIpconfig(const TCommandServices& Services, bool All) {
  TCommandResult result = CommandResultOf(
      Services.RunCommandLine(All ? "ipconfig /all" : "ipconfig", platform::HiddenWindow,
                              IpconfigTimeLimit, Services.WhileProgramRuns));
  if (result.Outcome == platform::ProcessOutcome::TimedOut) {
    result.Text.clear();
  }
  return result;
}

}  // namespace zandel
