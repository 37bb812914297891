#include <chrono>

#include "app/cli/tests/program_folder.h"
#include "platform/codepage.h"

namespace zandel::testing {

std::filesystem::path ProgramFolder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path();
}

platform::ProcessResult RunWithUtf8Arguments(const std::vector<std::string>& Arguments) {
  // The process layer takes ANSI text and hands it on in UTF-8: the callers
  // give only what this process's code page holds.
  std::vector<std::string> ansi;
  ansi.reserve(Arguments.size());
  for (const std::string& argument : Arguments) {
    ansi.push_back(platform::Utf16ToAnsi(platform::ToUtf16(argument, platform::Utf8CodePage)));
  }
  return platform::RunProcess(ansi, std::chrono::seconds(60));
}

}  // namespace zandel::testing
