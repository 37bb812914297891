#include "app/cli/stdio_console.h"

namespace zandel::cli {

// POSIX streams keep bytes as they are.
TStdioConsole::TStdioConsole() = default;

void WriteStream(std::FILE* Stream, std::string_view Bytes) {
  std::fwrite(Bytes.data(), 1, Bytes.size(), Stream);
  std::fflush(Stream);
}

}  // namespace zandel::cli
