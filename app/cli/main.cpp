// zandel-cli's entry: the arguments as the program received them, the
// process's console, the platform's services; or, started so by apply, the
// elevated helper that runs its commands, or the background process that
// holds a trial apply's timer.

#include <string>
#include <vector>

#include "app/cli/cli.h"
#include "app/cli/stdio_console.h"
#include "app/cli/trial.h"
#include "app/operations/elevated_apply.h"
#include "app/operations/operation_services.h"
#include "platform/codepage.h"

namespace {

#ifdef _WIN32
using TArgument = wchar_t*;

// Windows hands the arguments over in UTF-16; the commands read them in the
// argument code page (UTF-8), the helper in ANSI text, as its parent wrote
// them.
std::string FromSystem(const wchar_t* Argument, int CodePage) {
  const std::u16string text(Argument, Argument + std::char_traits<wchar_t>::length(Argument));
  return zandel::platform::FromUtf16(text, CodePage);
}
#else
using TArgument = char*;

std::string FromSystem(const char* Argument, int /*CodePage*/) {
  return Argument;
}
#endif

int Run(int Count, TArgument* Values) {
  if (Count > 1 &&
      FromSystem(Values[1], zandel::platform::Utf8CodePage) == zandel::ElevatedApplyArgument) {
    std::vector<std::string> helper;
    for (int i = 2; i < Count; ++i) {
      helper.push_back(FromSystem(Values[i], zandel::platform::AnsiCodePage()));
    }
    return zandel::RunElevatedApplyHelper(helper, zandel::DefaultOperationServices());
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < Count; ++i) {
    arguments.push_back(FromSystem(Values[i], zandel::platform::ArgumentCodePage()));
  }
  if (!arguments.empty() && arguments[0] == zandel::cli::TrialWaitArgument) {
    return zandel::cli::RunTrialWaiter({arguments.begin() + 1, arguments.end()},
                                       zandel::DefaultOperationServices());
  }
  zandel::cli::TStdioConsole console;
  return zandel::cli::RunCli(arguments, console, zandel::DefaultOperationServices());
}

}  // namespace

#ifdef _WIN32
// The entry point the C runtime calls by this name, as it calls main.
int wmain(int argc, wchar_t** argv) {  // NOLINT(readability-identifier-naming)
  return Run(argc, argv);
}
#else
int main(int argc, char** argv) {
  return Run(argc, argv);
}
#endif
