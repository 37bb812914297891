#include "app/cli/stdio_console.h"

namespace zandel::cli {

void TStdioConsole::Out(std::string_view Bytes) {
  WriteStream(stdout, Bytes);
}

void TStdioConsole::Err(std::string_view Bytes) {
  WriteStream(stderr, Bytes);
}

}  // namespace zandel::cli
