#pragma once
// What the POSIX and the Win32 implementations of process.h share: the checks
// made before anything is started, with the texts they give, and the capture
// limit. Internal to the platform layer; thread-safe.

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace zandel::platform {

ProcessResult NotStarted(std::string Reason);

// Why Args is not started (it names no program: none, or an empty first
// argument); nullopt when it may be.
std::optional<ProcessResult> RefuseArguments(const std::vector<std::string>& Args);

// CmdLine split by the Windows rules (SplitCommandLine), or why it is not
// started: longer than MaxCommandLineLength, or naming no program.
struct CheckedCommandLine {
  std::vector<std::string> Args;
  std::optional<ProcessResult> Refusal;
};
CheckedCommandLine CheckCommandLine(std::string_view CmdLine);

// Runs the caller's work once its program has started. What it raises is
// kept, to be raised again once the program has been waited for, so that no
// program is left running unwatched.
std::exception_ptr RunMeanwhile(const WhileRunning& Meanwhile);

// Appends Count bytes of a program's output; what passes MaxCapturedBytes is
// dropped.
void AppendCaptured(std::string& Output, const char* Bytes, std::size_t Count);

}  // namespace zandel::platform
