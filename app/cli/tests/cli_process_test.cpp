// The real zandel-cli program, started as a script would start it: its exit
// codes and, on a Korean system, its texts through the console's code page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/fake_controls.h"
#include "platform/codepage.h"
#include "platform/process.h"

namespace zandel::cli {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

platform::ProcessResult Program(std::vector<std::string> Arguments) {
  Arguments.insert(Arguments.begin(), "zandel-cli");
  return platform::RunProcess(Arguments, 60s);
}

std::string Console(std::u16string_view Text) {
  return platform::FromUtf16(Text, platform::ConsoleCodePage());
}

TEST(CliProgram, ExitsWithZeroOneOrTwo) {
  const testing::TScopedCurrentDirectory folder;
  const struct {
    std::vector<std::string> Arguments;
    int Exit;
  } cases[] = {
      {{"save", "office", "--connection", "LAN", "--auto-address"}, 0},
      {{"list"}, 0},
      {{"delete", "nobody"}, 1},
      {{}, 2},
      {{"list", "--bogus"}, 2},
  };
  for (const auto& [arguments, exitCode] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const platform::ProcessResult result = Program(arguments);
    ASSERT_EQ(result.Outcome, platform::ProcessOutcome::Exited) << result.Reason;
    EXPECT_EQ(result.ExitCode, exitCode) << result.Output;
  }
  EXPECT_THAT(Program({"list"}).Output, HasSubstr("office\tLAN\t"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "ZeVA.dat"));
}

TEST(CliProgram, SpeaksKoreanOnAKoreanSystem) {
  if (platform::AnsiCodePage() != 949) {
    GTEST_SKIP() << "needs a Korean system (LC_ALL=ko_KR.UTF-8)";
  }
  const testing::TScopedCurrentDirectory folder;
  const std::string name = platform::Utf16ToAnsi(u"사무실");
  platform::ProcessResult result = Program(
      {"save", name, "--connection", platform::Utf16ToAnsi(u"로컬 영역 연결"), "--auto-address"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Output, Console(u"프로필 \"사무실\"을(를) 추가했습니다.\n"));
  result = Program({"list"});
  EXPECT_EQ(result.Output, Console(u"사무실\t로컬 영역 연결\t자동\n"));
  // The exchange format is UTF-8 whatever the console's code page.
  result = Program({"export", "--format", "csv"});
  EXPECT_THAT(result.Output, HasSubstr(platform::FromUtf16(u"\r\n사무실,로컬 영역 연결,,,,,\r\n",
                                                           platform::Utf8CodePage)));
}

}  // namespace
}  // namespace zandel::cli
