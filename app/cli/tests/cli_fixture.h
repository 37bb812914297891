#pragma once
// zandel-cli run in process, as its tests and those comparing it with the
// window run it: the arguments given, what it printed on stdout and stderr,
// its exit code, and the profile file it leaves in a scratch folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/cli.h"
#include "app/operations/tests/operation_stand_ins.h"
#include "platform/adapters.h"
#include "platform/codepage.h"
#include "tests/support/scratch_folder.h"

namespace zandel::cli {

using Args = std::vector<std::string>;

// Text as the program receives its arguments.
inline std::string Arg(std::u16string_view Text) {
  return platform::FromUtf16(Text, platform::ArgumentCodePage());
}

inline std::string ReadFile(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& Path, std::string_view Content) {
  std::ofstream(Path, std::ios::binary) << Content;
}

struct TRun {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

class TCaptureConsole final : public TCliConsole {
 public:
  void Out(std::string_view Bytes) override { Run.Out += Bytes; }
  void Err(std::string_view Bytes) override { Run.Err += Bytes; }
  TRun Run;
};

class CliTest : public ::testing::Test {
 public:
  // An English system unless a test says otherwise; no program is started.
  TRun Cli(const Args& Arguments) {
    TOperationServices services = testing::InertOperationServices();
    services.SystemDefaultLangId = [this] { return LangId; };
    services.SystemDefaultLcid = [this] { return LangId; };
    if (Report) {
      const auto notStarted = services.Commands.RunCommandLine;
      services.Commands.RunCommandLine =
          [this, notStarted](std::string_view CmdLine, int ShowCmd, std::chrono::milliseconds Limit,
                             const platform::WhileRunning& Meanwhile) {
            WorkForTheWait.push_back(static_cast<bool>(Meanwhile));
            Ran.emplace_back(CmdLine);
            if (ShowConfig && CmdLine.starts_with("netsh interface ip show config")) {
              return testing::Exited(0, *ShowConfig);
            }
            if (!CmdLine.starts_with("ipconfig")) {
              return notStarted(CmdLine, ShowCmd, Limit, Meanwhile);
            }
            Captures.push_back(CmdLine == "ipconfig /all");
            return testing::Exited(0, *Report);
          };
    }
    if (Adapters) {
      services.Commands.ConnectionAdapters = [this] { return Adapters; };
    }
    TCaptureConsole console;
    console.Run.Exit = RunCli(Arguments, console, services);
    return console.Run;
  }
  std::string File() const { return ReadFile(Dir.Path() / "ZeVA.dat"); }

  std::uint16_t LangId = 1033;
  // What ipconfig reports, when a test lets it run; each capture's "/all".
  std::optional<std::string> Report;
  // The system's adapter data, when the test gives it.
  std::optional<std::vector<platform::AdapterSettings>> Adapters;
  std::vector<bool> Captures;
  // Whether the runner was given work for each program's wait.
  std::vector<bool> WorkForTheWait;
  // What netsh answers to "show config", when a test lets it; every command
  // line started, ipconfig's included.
  std::optional<std::string> ShowConfig;
  std::vector<std::string> Ran;
  testing::ScratchCurrentDirectory Dir;
};

}  // namespace zandel::cli
