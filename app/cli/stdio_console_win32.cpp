#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "app/cli/stdio_console.h"

namespace zandel::cli {

// Binary mode: the texts carry their own line ends, and CSV's CR LF must not
// become CR CR LF.
TStdioConsole::TStdioConsole() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace zandel::cli
