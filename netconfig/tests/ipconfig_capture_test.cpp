#include "netconfig/ipconfig_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>

#include "netconfig/ipconfig_parser.h"
#include "platform/codepage.h"

namespace zandel {
namespace {

using ::testing::ElementsAre;

// Built beside the tests, where a name without a directory is looked up first.
constexpr const char* FakeIpconfig = "zandel_fake_ipconfig";

TEST(TProcessIpconfigCapture, PassesAllOnlyInReadingModeAndDecodesTheOutput) {
  TProcessIpconfigCapture capture(FakeIpconfig);
  const std::string adapter = "Ethernet adapter " + platform::Utf16ToAnsi(u"Caf\u00e9") + ":";
  for (const auto& [all, arguments] : {std::pair{false, "Arguments:"}, {true, "Arguments: /all"}}) {
    const TIpconfigOutput output = capture.Capture(all);
    EXPECT_EQ(output.Outcome, TCaptureOutcome::Captured);
    EXPECT_THAT(SplitIpconfigLines(output.Text), ElementsAre(arguments, "", adapter, ""));
  }
}

TEST(TProcessIpconfigCapture, MissingProgramIsNotStarted) {
  TProcessIpconfigCapture capture("/nonexistent/ipconfig");
  EXPECT_EQ(capture.Capture(false).Outcome, TCaptureOutcome::NotStarted);
}

TEST(TProcessIpconfigCapture, GivesUpOnAProgramThatOutlivesTheTimeLimit) {
  ::setenv("ZANDEL_FAKE_IPCONFIG_HANG", "1", 1);
  TProcessIpconfigCapture capture(FakeIpconfig, std::chrono::milliseconds(200));
  const auto start = std::chrono::steady_clock::now();
  const TIpconfigOutput output = capture.Capture(true);
  const auto took = std::chrono::steady_clock::now() - start;
  ::unsetenv("ZANDEL_FAKE_IPCONFIG_HANG");
  EXPECT_EQ(output.Outcome, TCaptureOutcome::Failed);
  EXPECT_TRUE(output.Text.empty());
  EXPECT_LT(took, std::chrono::seconds(20));
}

}  // namespace
}  // namespace zandel
