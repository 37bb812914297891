#pragma once
// The process's own stdout and stderr as a TCliConsole: bytes go out as
// they are, with no line-end translation on any platform; on Windows a
// stream that is a console gets them as UTF-16 text (WriteConsoleW), so
// that they show right whatever code page "chcp" chose.

#include <cstdio>
#include <string_view>

#include "app/cli/cli.h"

namespace zandel::cli {

// Writes Bytes (console code page) to Stream and flushes it.
void WriteStream(std::FILE* Stream, std::string_view Bytes);

class TStdioConsole final : public TCliConsole {
 public:
  TStdioConsole();
  void Out(std::string_view Bytes) override;
  void Err(std::string_view Bytes) override;
  bool LineEntered() override;
};

}  // namespace zandel::cli
