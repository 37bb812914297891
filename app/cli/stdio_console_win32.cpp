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

void TStdioConsole::Out(std::string_view Bytes) {
  std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
  std::fflush(stdout);
}

void TStdioConsole::Err(std::string_view Bytes) {
  std::fwrite(Bytes.data(), 1, Bytes.size(), stderr);
  std::fflush(stderr);
}

}  // namespace zandel::cli
