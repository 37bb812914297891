// zandel-cli's entry: the arguments as the program received them, the
// process's console, the platform's services.

#include <string>
#include <vector>

#include "app/cli/cli.h"
#include "app/cli/stdio_console.h"
#include "app/operations/operation_services.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  zandel::cli::TStdioConsole console;
  return zandel::cli::RunCli(arguments, console, zandel::DefaultOperationServices());
}
