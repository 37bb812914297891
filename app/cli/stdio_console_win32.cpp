#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>

#include "app/cli/stdio_console.h"
#include "platform/codepage.h"

namespace zandel::cli {

namespace {

// A console shows UTF-16 text as it is, whatever code page "chcp" set for
// its bytes; a pipe or a file gets the bytes. False when Stream is no console.
bool WriteToConsole(std::FILE* Stream, std::string_view Bytes) {
  const HANDLE handle = GetStdHandle(Stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      GetConsoleMode(handle, &mode) == FALSE) {
    return false;
  }
  // The texts come in the console code page the core converted them to.
  const std::u16string text = platform::ToUtf16(Bytes, platform::ConsoleCodePage());
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  std::size_t done = 0;
  while (done < text.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
    DWORD written = 0;
    if (WriteConsoleW(handle, units + done, chunk, &written, nullptr) == FALSE || written == 0) {
      return true;
    }
    done += written;
  }
  return true;
}

}  // namespace

void WriteStream(std::FILE* Stream, std::string_view Bytes) {
  std::fflush(Stream);
  if (!WriteToConsole(Stream, Bytes)) {
    std::fwrite(Bytes.data(), 1, Bytes.size(), Stream);
    std::fflush(Stream);
  }
}

// Binary mode: the texts carry their own line ends, and CSV's CR LF must not
// become CR CR LF.
TStdioConsole::TStdioConsole() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace zandel::cli
