/*
 * Checks a command line or argument list before a start, and handles output and caller's work
 * during the run. Refusals are ordinary ProcessResult values built by NotStarted, so a caller can
 * return them unchanged.
 */
#include "platform/process_common.h"

#include <algorithm>
#include <utility>

#include "platform/command_line.h"

namespace zandel::platform {

namespace {

constexpr std::string_view NoProgramText = "The command line names no program.";

}  // namespace

ProcessResult NotStarted(std::string Reason) {
  ProcessResult result;
  result.Outcome = ProcessOutcome::NotStarted;
  result.Reason = std::move(Reason);
  return result;
}

std::optional<ProcessResult> RefuseArguments(const std::vector<std::string>& Args) {
  if (Args.empty() || Args[0].empty()) {
    return NotStarted(std::string(NoProgramText));
  }
  return std::nullopt;
}

CheckedCommandLine CheckCommandLine(std::string_view CmdLine) {
  CheckedCommandLine checked;
  // Tested before splitting, so an overlong line is refused with Args left empty.
  if (CmdLine.size() > MaxCommandLineLength) {
    checked.Refusal = NotStarted("The command line is longer than " +
                                 std::to_string(MaxCommandLineLength) + " characters.");
    return checked;
  }
  checked.Args = SplitCommandLine(CmdLine);
  checked.Refusal = RefuseArguments(checked.Args);
  return checked;
}

void AppendCaptured(std::string& Output, const char* Bytes, std::size_t Count) {
  // The inner min keeps the unsigned subtraction from wrapping once Output is full. With 10 bytes
  // of room and a Count of 25, the first 10 are appended.
  const std::size_t room = MaxCapturedBytes - std::min(MaxCapturedBytes, Output.size());
  Output.append(Bytes, std::min(room, Count));
}

std::exception_ptr RunMeanwhile(const WhileRunning& Meanwhile) {
  if (!Meanwhile) {
    return nullptr;
  }
  try {
    Meanwhile();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace zandel::platform
