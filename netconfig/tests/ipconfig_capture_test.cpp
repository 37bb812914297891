#include "netconfig/ipconfig_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <string_view>

#include "netconfig/ipconfig_parser.h"
#include "platform/codepage.h"
#include "platform/process.h"

namespace zandel {
namespace {

using ::testing::ElementsAre;

// Built beside the tests, where a name without a directory is looked up first.
constexpr std::string_view FakeIpconfig = "zandel_fake_ipconfig";

// The platform's services, with the fake in the place of ipconfig and the
// limit Limit instead of the capture's own; Lines gets each line asked for.
TCommandServices WithFakeIpconfig(std::vector<std::string>& Lines,
                                  std::chrono::milliseconds Limit = IpconfigTimeLimit) {
  TCommandServices services;
  // Lines is captured by reference and must outlive the returned services; Limit is copied, since
  // the parameter is gone by the time the service runs. The limit that the capture passes in is
  // left unnamed and ignored.
  services.RunCommandLine = [&Lines, Limit](std::string_view CmdLine, int ShowCmd,
                                            std::chrono::milliseconds,
                                            const platform::WhileRunning& Meanwhile) {
    Lines.emplace_back(CmdLine);
    std::string line(CmdLine);
    // Only the program name is swapped, so "ipconfig /all" keeps its argument, and Lines already
    // holds the line as it was asked for.
    if (line.starts_with("ipconfig")) {
      line.replace(0, std::string_view("ipconfig").size(), FakeIpconfig);
    }
    return platform::RunCommandLine(line, ShowCmd, Limit, Meanwhile);
  };
  return services;
}

TEST(CaptureIpconfig, PassesAllOnlyInReadingModeAndDecodesTheOutput) {
  std::vector<std::string> lines;
  const TCommandServices services = WithFakeIpconfig(lines);
  const std::string adapter = "Ethernet adapter " + platform::Utf16ToAnsi(u"Caf\u00e9") + ":";
  for (const auto& [all, arguments] : {std::pair{false, "Arguments:"}, {true, "Arguments: /all"}}) {
    const TCommandResult output = CaptureIpconfig(services, all);
    // Its exit code (1) plays no part.
    EXPECT_EQ(output.Outcome, platform::ProcessOutcome::Exited);
    // The fake ends its lines with CR CR LF, and the splitter breaks after the lone CR as well as
    // after CR LF, which gives the empty string behind each line.
    EXPECT_THAT(SplitIpconfigLines(output.Text), ElementsAre(arguments, "", adapter, ""));
  }
  EXPECT_THAT(lines, ElementsAre("ipconfig", "ipconfig /all"));
}

TEST(CaptureIpconfig, MissingProgramIsNotStarted) {
  TCommandServices services;
  services.RunCommandLine = [](std::string_view, int ShowCmd, std::chrono::milliseconds Limit,
                               const platform::WhileRunning& Meanwhile) {
    return platform::RunCommandLine("/nonexistent/ipconfig", ShowCmd, Limit, Meanwhile);
  };
  EXPECT_EQ(CaptureIpconfig(services, false).Outcome, platform::ProcessOutcome::NotStarted);
}

TEST(CaptureIpconfig, GivesUpOnAProgramThatOutlivesTheTimeLimit) {
  ::setenv("ZANDEL_FAKE_IPCONFIG_HANG", "1", 1);
  std::vector<std::string> lines;
  // The fake sleeps for a minute when the variable is set. With a limit of 200 ms, returning
  // within 20 seconds shows that the wait was cut short, and leaves room for a slow machine.
  const auto start = std::chrono::steady_clock::now();
  const TCommandResult output =
      CaptureIpconfig(WithFakeIpconfig(lines, std::chrono::milliseconds(200)), true);
  const auto took = std::chrono::steady_clock::now() - start;
  ::unsetenv("ZANDEL_FAKE_IPCONFIG_HANG");
  EXPECT_EQ(output.Outcome, platform::ProcessOutcome::TimedOut);
  EXPECT_TRUE(output.Text.empty());
  EXPECT_LT(took, std::chrono::seconds(20));
}

}  // namespace
}  // namespace zandel
