// zandel-cli's entry: the arguments as the program received them, the
// process's console, the platform's services; or, started so by apply, the
// elevated helper that runs its commands.

#include <string>
#include <vector>

#include "app/cli/cli.h"
#include "app/cli/stdio_console.h"
#include "app/operations/elevated_apply.h"
#include "app/operations/operation_services.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments[0] == zandel::ElevatedApplyArgument) {
    return zandel::RunElevatedApplyHelper({arguments.begin() + 1, arguments.end()},
                                          zandel::DefaultOperationServices());
  }
  zandel::cli::TStdioConsole console;
  return zandel::cli::RunCli(arguments, console, zandel::DefaultOperationServices());
}
