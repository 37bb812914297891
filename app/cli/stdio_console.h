#pragma once
// The process's own stdout and stderr as a TCliConsole: bytes go out as
// they are, with no line-end translation on any platform.

#include "app/cli/cli.h"

namespace zandel::cli {

class TStdioConsole final : public TCliConsole {
 public:
  TStdioConsole();
  void Out(std::string_view Bytes) override;
  void Err(std::string_view Bytes) override;
};

}  // namespace zandel::cli
