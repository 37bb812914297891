#pragma once
// zandel-cli: the profile commands, the apply sequence and the settings
// reader of the window, for scripts. RunCli is the whole program but for
// main(): it takes the arguments as the program received them, writes to the
// console given, and returns the exit code. One thread.

#include <string>
#include <string_view>
#include <vector>

#include "app/operations/operation_services.h"

namespace zandel::cli {

// Exit codes.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// Where the program's output goes, as bytes that are already in their final
// code page: data on Out (stdout), messages on Err (stderr).
class TCliConsole {
 public:
  virtual ~TCliConsole() = default;
  virtual void Out(std::string_view Bytes) = 0;
  virtual void Err(std::string_view Bytes) = 0;
  // Whether a line (Enter) was typed on the input since the last call;
  // never blocks. The first call starts listening. The end of the input
  // is no line.
  virtual bool LineEntered() { return false; }
};

int RunCli(const std::vector<std::string>& Arguments, TCliConsole& Console,
           const TOperationServices& Services);

}  // namespace zandel::cli
