#pragma once
// Starting a helper program and waiting for it: the program is started
// directly (never through a shell), its stdout and stderr are captured together
// through one pipe, and it is ended when it outlives the time limit. Each call
// blocks the calling thread until the program has ended; calls may be made
// from any thread.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::platform {

enum class ProcessOutcome {
  NotStarted,  // Reason says why
  TimedOut,    // ended by us after the time limit; Output holds what it printed
  Exited,      // ended by itself; ExitCode and Output are set
};

struct ProcessResult {
  ProcessOutcome Outcome = ProcessOutcome::NotStarted;
  // The program's exit code; a POSIX program killed by a signal reports
  // 128 + the signal number.
  int ExitCode = 0;
  // What the program printed, stdout and stderr interleaved, as raw bytes in
  // the console code page (platform/codepage.h ConsoleCodePage()).
  std::string Output;
  // The system's reason when the program could not be started.
  std::string Reason;
};

// Output beyond this many bytes is read and dropped, so a chatty program can
// neither exhaust memory nor block on a full pipe.
inline constexpr std::size_t MaxCapturedBytes = 1 << 20;

// Longest command line that RunCommandLine accepts (Windows keeps it in a
// buffer of 513 characters with the terminating NUL).
inline constexpr std::size_t MaxCommandLineLength = 512;

// Show value that keeps the program's console window hidden (Windows SW_HIDE).
inline constexpr int HiddenWindow = 0;

// What the caller does while a program it started runs, such as painting what
// is to be on the screen during the wait: called once, on the calling thread,
// right after the program has started and before the wait for it begins, so
// that the work and the program overlap. Not called when the program could not
// be started.
using WhileRunning = std::function<void()>;

// Starts Args[0] with the arguments Args (ANSI text). A name without a
// directory is looked up where Zandel keeps its helper tools: on POSIX first in
// the install's helper folder (libexec/zandel beside the executable's bin
// folder), then in the folder of the running executable, then on PATH (never
// in the current folder); on Windows where CreateProcess looks, the
// executable's folder first. The program inherits the environment and the
// current directory.
ProcessResult RunProcess(const std::vector<std::string>& Args, std::chrono::milliseconds TimeLimit,
                         const WhileRunning& Meanwhile = {});

// Runs one Windows command line (program name first, then its arguments, ANSI
// text) in a new console shown as ShowCmd says. A line longer than
// MaxCommandLineLength or without a program name is not started. Windows hands
// the line to CreateProcess as it is; POSIX splits it by the Windows rules
// (SplitCommandLine in platform/command_line.h) and ignores ShowCmd.
ProcessResult RunCommandLine(std::string_view CmdLine, int ShowCmd,
                             std::chrono::milliseconds TimeLimit,
                             const WhileRunning& Meanwhile = {});

}  // namespace zandel::platform
