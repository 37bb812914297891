#include "app/cli/stdio_console.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace zandel::cli {

void TStdioConsole::Out(std::string_view Bytes) {
  WriteStream(stdout, Bytes);
}

void TStdioConsole::Err(std::string_view Bytes) {
  WriteStream(stderr, Bytes);
}

// A thread of its own waits for the lines: the program may end while it is
// still blocked in the read, which ends with the process.
bool TStdioConsole::LineEntered() {
  static std::atomic<int> lines{0};
  static std::once_flag listening;
  std::call_once(listening, [] {
    std::thread([] {
      for (std::string line; std::getline(std::cin, line);) {
        ++lines;
      }
    }).detach();
  });
  return lines.exchange(0) > 0;
}

}  // namespace zandel::cli
