#include "app/cli/stdio_console.h"

namespace zandel::cli {

// POSIX streams keep bytes as they are.
TStdioConsole::TStdioConsole() = default;

}  // namespace zandel::cli
