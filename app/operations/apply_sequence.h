#pragma once
// The apply sequence, shared by the window's Apply button and zandel-cli's
// apply: checks the values, runs the netsh commands for the address and then
// the DNS servers one after the other, and reads back what the connection now
// has. The front end supplies the values and shows the steps; the sequence
// touches no control. One thread; the front end's ProcessMessages may run
// other handlers nested inside it.

#include <optional>
#include <string>
#include <vector>

#include "app/operations/apply_values.h"
#include "app/operations/operation_services.h"

namespace zandel {

struct TCommandResult;

enum class TApplyStep {
  Address,         // before the values are checked and the address command built
  AddressCommand,  // the address command is built and about to run
  Dns,             // the address step is done; the DNS commands come next
  Checking,        // the commands have run; the settings in force are read back
  Finished,        // everything has run; the outcome follows
};

class TApplyFrontEnd {
 public:
  virtual ~TApplyFrontEnd() = default;
  // The values as they stand; asked when the address command is built and
  // again when the DNS commands are, since a handler run in between may have
  // changed them.
  virtual TApplyValues Values() = 0;
  virtual void Step(TApplyStep Step) = 0;
  virtual void CommandStarting(const std::string& CmdLine) = 0;
  // Once each program the sequence starts (its commands, ipconfig) is
  // running, before it is waited for; not when it could not be started. A
  // front end with nothing to do then says so: the runner then only waits,
  // and moves to no other processor for work that never comes.
  virtual bool WorksWhileCommandsRun() const { return true; }
  virtual void WhileCommandRuns() = 0;
  virtual void CommandEnded(const std::string& CmdLine, const TCommandResult& Result) = 0;
  // After each command and between the readings of an automatic address.
  virtual void ProcessMessages() = 0;
};

struct TApplyOutcome {
  // Every command that was built ran and exited with 0.
  bool Success = false;
  // Why not, when not: the refusal of a value or what the failed command
  // printed (ANSI, the interface language).
  std::string Details;
  // The read-back block; empty when no command was run.
  std::string ReadBack;
  // The consent prompt for an administrator's rights was refused or
  // cancelled (app/operations/elevated_apply.h): nothing was run.
  bool ConsentRefused = false;
};

TApplyOutcome RunApplySequence(bool KoreanUI, const TOperationServices& Services,
                               TApplyFrontEnd& FrontEnd);

// What the sequence would run for Values, checked as it checks them and with
// the connection named as it names it: the command lines in order, or the
// refusal of the first value that cannot go in. The automatic address and
// DNS commands are listed also where the connection has those already (the
// sequence itself skips them then). Runs no command but ipconfig's, where a
// cut connection name is looked up.
struct TApplyPlan {
  std::optional<std::string> Refusal;
  std::vector<std::string> Commands;
};
TApplyPlan PlanApply(bool KoreanUI, const TCommandServices& Commands, TApplyValues Values);

// The status texts: the address and DNS steps, the checking, the outcome.
std::string ApplyStepText(bool KoreanUI, TApplyStep Step);
std::string ApplyOutcomeText(bool KoreanUI, bool Success);

}  // namespace zandel
