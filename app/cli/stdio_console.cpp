/*
 * Writes bytes unformatted to stdout or stderr and flushes after every call, so nothing waits in
 * the stream's buffer.
 */
#include "app/cli/stdio_console.h"

#include <cstdio>

namespace zandel::cli {

void TStdioConsole::Out(std::string_view Bytes) {
  std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
  std::fflush(stdout);
}

void TStdioConsole::Err(std::string_view Bytes) {
  std::fwrite(Bytes.data(), 1, Bytes.size(), stderr);
  std::fflush(stderr);
}

}  // namespace zandel::cli
