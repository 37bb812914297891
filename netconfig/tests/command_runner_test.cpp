// The runner against a real program built beside the tests (runner_test_child),
// found the way Zandel finds its own helper tools: in the folder of the running
// executable.

#include "netconfig/command_runner.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "netconfig/netsh_commands.h"
#include "platform/codepage.h"

namespace zandel {
namespace {

using namespace std::chrono_literals;
using platform::ProcessOutcome::Exited;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string Child = "runner_test_child";

// Windows programs end their lines with CR LF.
std::string WithoutCr(std::string Text) {
  std::erase(Text, '\r');
  return Text;
}

// Stands in for the window's message queue: messages posted before a call
// must have run when the call returns.
class CommandRunnerTest : public ::testing::Test {
 protected:
  TCommandRunner Runner(std::chrono::milliseconds Limit = 30s) {
    TCommandServices services;
    services.TimeLimit = Limit;
    return TCommandRunner(services, [this] {
      while (!FQueue.empty()) {
        auto message = std::move(FQueue.front());
        FQueue.pop_front();
        message();
      }
    });
  }
  void Post(std::function<void()> Message) { FQueue.push_back(std::move(Message)); }

  std::deque<std::function<void()>> FQueue;
};

TEST_F(CommandRunnerTest, ExitCodeDecidesWhetherTheCommandWasDone) {
  struct Case {
    std::string Line;
    platform::ProcessOutcome Outcome;
    std::int32_t Result;
    int ExitCode;
    std::string Text;
  };
  const Case cases[] = {
      {Child + " out=ok", Exited, 0, 0, "ok\n"},
      {Child + " out=refused exit=1", Exited, -1, 1, "refused\n"},
      {Child + " exit=3", Exited, -1, 3, ""},
      // stdout and stderr come back together, in the order written.
      {Child + " out=one err=two out=three exit=1", Exited, -1, 1, "one\ntwo\nthree\n"},
  };
  for (const Case& c : cases) {
    bool handled = false;
    Post([&] { handled = true; });
    const TCommandResult result = Runner().RunCommand(c.Line, "", platform::HiddenWindow);
    EXPECT_EQ(result.Outcome, c.Outcome) << c.Line << ": " << result.Text;
    EXPECT_EQ(result.Result(), c.Result) << c.Line;
    EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Line;
    EXPECT_EQ(WithoutCr(result.Text), c.Text) << c.Line;
    EXPECT_TRUE(handled) << c.Line;
  }
}

TEST_F(CommandRunnerTest, LinesThatAreNotStarted) {
  const std::string longLine = Child + " out=" + std::string(512 - Child.size() - 5 + 1, 'x');
  ASSERT_EQ(longLine.size(), 513u);
  const std::string noProgram = "The command line names no program.";
  const std::string tooLong = "The command line is longer than 512 characters.";
  struct Case {
    std::string CmdLine;
    std::string ExtraText;
    std::string Reason;  // empty: the system's own
  };
  const Case cases[] = {
      {"", "", noProgram},
      {"   ", "", noProgram},
      {"\"\" arg", "", noProgram},
      {"zandel_no_such_program_here arg", "", ""},
      {longLine, "", tooLong},
      // The limit holds for the joined line.
      {longLine.substr(0, 500), longLine.substr(500), tooLong},
  };
  for (const Case& c : cases) {
    bool handled = false;
    Post([&] { handled = true; });
    const TCommandResult result = Runner().RunCommand(c.CmdLine, c.ExtraText, 0);
    EXPECT_EQ(result.Outcome, platform::ProcessOutcome::NotStarted) << c.CmdLine;
    EXPECT_EQ(result.Result(), -1);
    if (c.Reason.empty()) {
      EXPECT_THAT(result.Text, Not(IsEmpty())) << "the reason is given";
    } else {
      EXPECT_EQ(result.Text, c.Reason) << c.CmdLine;
    }
    EXPECT_TRUE(handled) << "queued messages run also when nothing started";
  }
}

TEST_F(CommandRunnerTest, ALineOfExactly512CharactersRuns) {
  const std::string text(512 - Child.size() - 5, 'y');
  const std::string line = Child + " out=" + text;
  ASSERT_EQ(line.size(), 512u);
  const TCommandResult result = Runner().RunCommand(line, "", 0);
  EXPECT_TRUE(result.Done()) << result.Text;
  EXPECT_EQ(WithoutCr(result.Text), text + "\n");
}

TEST_F(CommandRunnerTest, ExtraTextIsJoinedWithoutABlank) {
  const TCommandResult result = Runner().RunCommand(Child + " out=ab", "cd", 0);
  EXPECT_EQ(WithoutCr(result.Text), "abcd\n");
}

TEST_F(CommandRunnerTest, TheChildSeesTheArgumentsAsWindowsSplitsThem) {
  const TCommandResult result =
      Runner().RunCommand(Child + R"( args name="Local Area Connection" "" a\"b c\\"d e")", "", 0);
  EXPECT_EQ(WithoutCr(result.Text), "[name=Local Area Connection]\n[]\n[a\"b]\n[c\\d e]\n");
}

// The apply sequence's own lines, with the child in netsh's place: a name
// ending in backslashes keeps them and ends where its quotes end.
TEST_F(CommandRunnerTest, AConnectionNameEndingInABackslashStaysOneArgument) {
  for (const std::string name : {"rlv0\\", "\\\\srv\\share\\\\", "Local Area Connection\\"}) {
    struct Case {
      std::string Line;
      std::string Printed;
    };
    const Case cases[] = {
        {AutoAddressCommand(name), "[-c][int][ip][set][address][name=" + name + "][source=dhcp]"},
        {StaticAddressCommand(name, "10.0.0.5", "255.0.0.0", ""),
         "[-c][int][ip][set][address][name=" + name +
             "][source=static][addr=10.0.0.5][mask=255.0.0.0][gateway=none]"},
        {AutoDnsCommand(name), "[interface][ip][set][dns][" + name + "][dhcp]"},
        {FirstStaticDnsCommand(name, "10.0.0.53", TDnsValidation::Skipped),
         "[-c][int][ip][set][dns][name=" + name + "][source=static][addr=10.0.0.53][validate=no]"},
        {SecondStaticDnsCommand(name, "10.0.0.54", TDnsValidation::Skipped),
         "[int][ip][add][dns][" + name + "][10.0.0.54][index=2][validate=no]"},
    };
    for (const Case& c : cases) {
      ASSERT_EQ(c.Line.rfind("netsh ", 0), 0u);
      const std::string line = Child + c.Line.substr(5);
      const TCommandResult result = Runner().RunCommand(line, "", 0);
      ASSERT_TRUE(result.Done()) << line << ": " << result.Text;
      std::string printed = WithoutCr(result.Text);
      std::erase(printed, '\n');
      EXPECT_EQ(printed, c.Printed) << line;
    }
  }
}

TEST_F(CommandRunnerTest, ReturnsOnlyAfterTheProcessHasEnded) {
  const auto start = std::chrono::steady_clock::now();
  const TCommandResult result = Runner().RunCommand(Child + " sleep=300 out=late", "", 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
  EXPECT_EQ(WithoutCr(result.Text), "late\n");
}

#ifndef _WIN32
// A program that has ended has ended, though a child it left running still
// holds its output open.
TEST_F(CommandRunnerTest, ReturnsWhenTheProgramEndsThoughItsChildKeepsTheOutputOpen) {
  const auto start = std::chrono::steady_clock::now();
  const TCommandResult result = Runner().RunCommand(Child + " linger=3000 out=done", "", 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(result.Outcome, Exited);
  EXPECT_EQ(WithoutCr(result.Text), "done\n");
}
#endif

TEST_F(CommandRunnerTest, ACommandThatOutlivesTheLimitIsEndedAndFails) {
  bool handled = false;
  Post([&] { handled = true; });
  const auto start = std::chrono::steady_clock::now();
  const TCommandResult result = Runner(300ms).RunCommand(Child + " out=started sleep=20000", "", 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(result.Outcome, platform::ProcessOutcome::TimedOut);
  EXPECT_EQ(result.Result(), -1);
  EXPECT_THAT(result.Text, HasSubstr("started"));
  EXPECT_TRUE(handled);
}

TEST_F(CommandRunnerTest, OutputLargerThanAPipeDoesNotBlock) {
  const TCommandResult result = Runner(20s).RunCommand(Child + " fill=300000 exit=2", "", 0);
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Text.size(), 300000u);
}

TEST_F(CommandRunnerTest, OutputIsReadInTheConsoleCodePage) {
  const std::string console = platform::FromUtf16(u"caf\u00e9", platform::ConsoleCodePage());
  std::string hex;
  for (unsigned char c : console) {
    const char* digits = "0123456789ABCDEF";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  const TCommandResult result = Runner().RunCommand(Child + " hex=" + hex, "", 0);
  EXPECT_EQ(result.Text, platform::Utf16ToAnsi(u"caf\u00e9"));
}

// The argument-vector form hands every argument over as it is: no shell
// expands anything, and on Windows the joined line splits back the same way.
TEST(RunProcess, PassesArgumentsVerbatim) {
  const platform::ProcessResult result = platform::RunProcess(
      {Child, "args", "a b", "", "\"quoted\"", "back\\", "$HOME", "*", "x;y|z"}, 30s);
  ASSERT_EQ(result.Outcome, platform::ProcessOutcome::Exited) << result.Reason;
  EXPECT_EQ(WithoutCr(result.Output), "[a b]\n[]\n[\"quoted\"]\n[back\\]\n[$HOME]\n[*]\n[x;y|z]\n");

  const platform::ProcessResult missing = platform::RunProcess({"zandel_no_such_program"}, 30s);
  EXPECT_EQ(missing.Outcome, platform::ProcessOutcome::NotStarted);
  EXPECT_THAT(missing.Reason, Not(IsEmpty()));
}

// The caller's work while a program runs (the window's paints) is done once,
// after the start and before the wait; what it raises comes back only once
// the program has ended, so none is left running unwatched.
TEST(RunProcess, DoesTheCallersWorkOnceTheProgramHasStarted) {
  using Clock = std::chrono::steady_clock;
  int calls = 0;
  Clock::time_point workedAt;
  const platform::ProcessResult result =
      platform::RunProcess({Child, "sleep=600", "out=late"}, 30s, [&] {
        ++calls;
        workedAt = Clock::now();
      });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(WithoutCr(result.Output), "late\n");
  EXPECT_GE(Clock::now() - workedAt, 300ms);

  const Clock::time_point start = Clock::now();
  EXPECT_THROW(platform::RunProcess({Child, "sleep=600"}, 30s,
                                    [] { throw std::runtime_error("out of memory"); }),
               std::runtime_error);
  EXPECT_GE(Clock::now() - start, 500ms);

  platform::RunProcess({"zandel_no_such_program"}, 30s, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
}

#ifndef _WIN32
// After its work during the wait the thread watches the program awake only
// for a moment: a long program is waited for asleep.
TEST(RunProcess, WaitsForALongProgramAsleep) {
  const auto threadTime = [] {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  };
  const auto before = threadTime();
  const platform::ProcessResult result =
      platform::RunProcess({Child, "sleep=500", "out=late"}, 30s, [] {});
  EXPECT_EQ(WithoutCr(result.Output), "late\n");
  EXPECT_LT(threadTime() - before, 200ms);
}
#endif

#ifdef _WIN32
// While a program runs, the thread's windows answer what the system sends
// them (the probe by which Windows decides that a window is not responding),
// but input waits for the message pass after the program. (Their paints are
// the window's tests' business: this test has no display.)
TEST_F(CommandRunnerTest, TheWindowAnswersTheSystemButNotInputWhileAProgramRuns) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_KEYDOWN, 'A', 0);

  std::atomic<bool> answered{false};
  std::thread prober;
  TCommandServices services;
  services.WhileProgramRuns = [&] {
    prober = std::thread([&answered, window] {
      DWORD_PTR ignored = 0;
      answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored) != 0;
    });
  };
  TCommandRunner runner(services, [] {});
  EXPECT_TRUE(runner.RunCommand(Child + " sleep=1500", "", 0).Done());
  // Answered while the program ran, not only once it had ended.
  EXPECT_TRUE(answered);
  prober.join();
  MSG message;
  EXPECT_NE(PeekMessageW(&message, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE), FALSE);
  DestroyWindow(window);
}
#endif

TEST(ConnectionDhcpState, AnUnknownConnectionIsUnknown) {
  EXPECT_EQ(platform::ConnectionDhcpState("zandel no such connection"),
            platform::DhcpState::Unknown);
}

#ifndef _WIN32
TEST_F(CommandRunnerTest, AProgramNotBesideUsIsLookedUpOnPath) {
  EXPECT_TRUE(Runner().RunCommand("true", "", 0).Done());
  EXPECT_EQ(Runner().RunCommand("false", "", 0).ExitCode, 1);
}
#endif

}  // namespace
}  // namespace zandel
