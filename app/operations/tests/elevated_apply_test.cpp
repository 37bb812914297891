// Apply through the elevated helper: the helper runs in this process here,
// over the same stand-in netsh, so that what it hands back can be compared
// with a direct run of the same commands.

#include "app/operations/elevated_apply.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/operations/operation_services.h"
#include "app/operations/tests/ipconfig_report.h"
#include "app/operations/tests/operation_stand_ins.h"
#include "netconfig/command_runner.h"

namespace zandel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Everything the sequence told its front end, in order.
class TRecordingFrontEnd final : public TApplyFrontEnd {
 public:
  explicit TRecordingFrontEnd(TApplyValues Values) : FValues(std::move(Values)) {}
  TApplyValues Values() override { return FValues; }
  void Step(TApplyStep Step) override {
    Events.push_back("step " + std::to_string(static_cast<int>(Step)));
  }
  void CommandStarting(const std::string& CmdLine) override { Events.push_back("> " + CmdLine); }
  void WhileCommandRuns() override { Events.emplace_back("running"); }
  void CommandEnded(const std::string& CmdLine, const TCommandResult& Result) override {
    Events.push_back("< " + CmdLine + " " + std::to_string(Result.ExitCode) + " " + Result.Text);
  }
  void ProcessMessages() override {}

  std::vector<std::string> Events;

 private:
  TApplyValues FValues;
};

TApplyValues StaticValues() {
  TApplyValues values;
  values.Connection = "LAN";
  values.Address = "10.0.0.5";
  values.Mask = "255.255.255.0";
  values.Gateway = "10.0.0.1";
  values.Dns1 = "10.0.0.53";
  values.Dns2 = "10.0.0.54";
  return values;
}

// A stand-in netsh whose answer to a command line is looked up by the
// line's start, and an ipconfig that reports the static values as set; the
// same for the direct run, for the helper and for the side that replays.
class ElevatedApply : public ::testing::Test {
 public:
  TOperationServices Platform() {
    TOperationServices services = testing::InertOperationServices();
    services.Commands.RunCommandLine = [this](std::string_view CmdLine, int,
                                              std::chrono::milliseconds,
                                              const platform::WhileRunning& Meanwhile) {
      if (CmdLine.starts_with("ipconfig")) {
        ++IpconfigRuns;
        return testing::Exited(
            0, testing::IpconfigReport(
                   {{"LAN", "10.0.0.5", "255.255.255.0", "10.0.0.1", "10.0.0.53", "10.0.0.54"}}));
      }
      Netsh.emplace_back(CmdLine);
      platform::ProcessResult result = testing::Exited(0, "Ok.\r\n");
      for (const auto& [start, answer] : Answers) {
        if (CmdLine.starts_with(start)) {
          result = answer;
        }
      }
      // As the platform does: once the program has started.
      if (result.Outcome != platform::ProcessOutcome::NotStarted && Meanwhile) {
        Meanwhile();
      }
      return result;
    };
    services.Commands.ConnectionDhcpState = [this](std::string_view) { return Dhcp; };
    return services;
  }

  // The services of a process without an administrator's rights whose
  // helper runs at once, in this process.
  TOperationServices Unelevated() {
    TOperationServices services = Platform();
    services.ApplyNeedsElevation = [] { return true; };
    services.RunElevated = [this](const std::vector<std::string>& Arguments,
                                  const std::function<void()>& Started) {
      Handed = Arguments;
      Started();
      platform::ElevatedResult result;
      result.Outcome = platform::ElevatedOutcome::Exited;
      result.ExitCode =
          RunElevatedApplyHelper({Arguments.begin() + 1, Arguments.end()}, Platform());
      return result;
    };
    // The parent itself runs no netsh.
    const auto run = services.Commands.RunCommandLine;
    services.Commands.RunCommandLine = [run](std::string_view CmdLine, int ShowCmd,
                                             std::chrono::milliseconds Limit,
                                             const platform::WhileRunning& Meanwhile) {
      EXPECT_FALSE(CmdLine.starts_with("netsh")) << "run without the helper: " << CmdLine;
      return run(CmdLine, ShowCmd, Limit, Meanwhile);
    };
    return services;
  }

  std::map<std::string, platform::ProcessResult> Answers;
  platform::DhcpState Dhcp = platform::DhcpState::Disabled;
  std::vector<std::string> Netsh;
  std::vector<std::string> Handed;
  int IpconfigRuns = 0;
};

TEST_F(ElevatedApply, HandsBackWhatEachCommandDidAsADirectRunReportsIt) {
  TApplyValues automatic;
  automatic.Connection = "LAN";
  automatic.AutoAddress = true;
  automatic.AutoDns = true;
  TApplyValues oneServer = StaticValues();
  oneServer.Dns2.clear();
  const struct {
    const char* Name;
    TApplyValues Values;
    std::map<std::string, platform::ProcessResult> Answers;
    platform::DhcpState Dhcp;
  } cases[] = {
      {"static, done", StaticValues(), {}, platform::DhcpState::Disabled},
      {"address fails",
       StaticValues(),
       {{"netsh -c int ip set address",
         testing::Exited(1, "The interface \"LAN\" was not found.\r\n")}},
       platform::DhcpState::Disabled},
      {"second DNS server times out",
       StaticValues(),
       {{"netsh int ip add dns", testing::TimedOut("half")}},
       platform::DhcpState::Disabled},
      {"netsh cannot start",
       oneServer,
       {{"netsh", testing::NotStarted("No such file.")}},
       platform::DhcpState::Disabled},
      {"automatic on a connection that has DHCP", automatic, {}, platform::DhcpState::Enabled},
  };
  for (const bool korean : {false, true}) {
    for (const auto& each : cases) {
      SCOPED_TRACE(std::string(each.Name) + (korean ? ", Korean" : ""));
      Answers = each.Answers;
      Dhcp = each.Dhcp;

      Netsh.clear();
      TRecordingFrontEnd direct(each.Values);
      const TApplyOutcome expected = RunApplySequence(korean, Platform(), direct);
      const std::vector<std::string> directNetsh = Netsh;

      Netsh.clear();
      TRecordingFrontEnd elevated(each.Values);
      const TApplyOutcome outcome = RunApply(korean, Unelevated(), elevated);
      EXPECT_EQ(Netsh, directNetsh);
      EXPECT_EQ(outcome.Success, expected.Success);
      EXPECT_EQ(outcome.Details, expected.Details);
      EXPECT_EQ(outcome.ReadBack, expected.ReadBack);
      EXPECT_FALSE(outcome.ConsentRefused);
      // The same steps and commands, after the first step shown while the
      // helper ran.
      ASSERT_GE(elevated.Events.size(), 2U);
      EXPECT_EQ(std::vector<std::string>(elevated.Events.begin() + 2, elevated.Events.end()),
                direct.Events);
    }
  }
}

TEST_F(ElevatedApply, ARefusedPromptRunsNothingAndSaysSo) {
  TOperationServices services = Unelevated();
  services.RunElevated = [](const std::vector<std::string>&, const std::function<void()>&) {
    platform::ElevatedResult refused;
    refused.Outcome = platform::ElevatedOutcome::Refused;
    return refused;
  };
  TRecordingFrontEnd frontEnd(StaticValues());
  const TApplyOutcome outcome = RunApply(false, services, frontEnd);
  EXPECT_TRUE(outcome.ConsentRefused);
  EXPECT_FALSE(outcome.Success);
  EXPECT_THAT(outcome.Details, IsEmpty());
  EXPECT_THAT(outcome.ReadBack, IsEmpty());
  EXPECT_THAT(Netsh, IsEmpty());
  EXPECT_EQ(IpconfigRuns, 0);
  EXPECT_EQ(ConsentRefusedText(false),
            "The request for administrator rights was refused or cancelled; nothing was "
            "changed.");
  EXPECT_THAT(ConsentRefusedText(true), ::testing::Not(HasSubstr("Attempt")));
}

TEST_F(ElevatedApply, RefusedValuesAreRefusedWithoutAPrompt) {
  TApplyValues values = StaticValues();
  values.Address = "10.0.0.256";
  TRecordingFrontEnd direct(values);
  const TApplyOutcome expected = RunApplySequence(false, Platform(), direct);
  TRecordingFrontEnd elevated(values);
  const TApplyOutcome outcome = RunApply(false, Unelevated(), elevated);
  EXPECT_THAT(Handed, IsEmpty());
  EXPECT_EQ(outcome.Details, expected.Details);
  EXPECT_FALSE(outcome.ConsentRefused);
}

TEST_F(ElevatedApply, AHelperThatHandsBackNothingFailsEachCommandWithWhy) {
  TOperationServices services = Unelevated();
  services.RunElevated = [](const std::vector<std::string>&, const std::function<void()>&) {
    platform::ElevatedResult exited;
    exited.Outcome = platform::ElevatedOutcome::Exited;
    exited.ExitCode = 3;
    return exited;
  };
  TRecordingFrontEnd frontEnd(StaticValues());
  TApplyOutcome outcome = RunApply(false, services, frontEnd);
  EXPECT_FALSE(outcome.Success);
  EXPECT_EQ(outcome.Details,
            "The command could not be started: The helper run with administrator rights handed "
            "back no results (exit code 3).");

  services.RunElevated = [](const std::vector<std::string>&, const std::function<void()>&) {
    platform::ElevatedResult notStarted;
    notStarted.Reason = "The system cannot find the file specified.";
    return notStarted;
  };
  outcome = RunApply(false, services, frontEnd);
  EXPECT_EQ(outcome.Details,
            "The command could not be started: The system cannot find the file specified.");
  EXPECT_THAT(Netsh, IsEmpty());
}

// The helper is handed values, and builds and checks the commands itself: a
// value that would break out of its quotes runs nothing.
TEST_F(ElevatedApply, TheHelperChecksTheValuesItIsHanded) {
  const platform::ExchangeFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  TApplyValues values = StaticValues();
  values.Connection = "LAN\" & calc";
  std::vector<std::string> arguments = HelperArguments(folder.File("results"), values);
  ASSERT_EQ(arguments.front(), ElevatedApplyArgument);
  arguments.erase(arguments.begin());
  EXPECT_EQ(RunElevatedApplyHelper(arguments, Platform()), 0);
  EXPECT_THAT(Netsh, IsEmpty());
  const std::optional<std::string> bytes = platform::ReadSmallFile(folder.File("results"), 4096);
  ASSERT_TRUE(bytes);
  const std::optional<THelperResults> results = ReadHelperResults(*bytes);
  ASSERT_TRUE(results);
  EXPECT_THAT(results->Commands, IsEmpty());

  // Nor does it write through a file that is there already.
  arguments = HelperArguments(folder.File("results"), StaticValues());
  arguments.erase(arguments.begin());
  EXPECT_EQ(RunElevatedApplyHelper(arguments, Platform()), 1);
  arguments.pop_back();
  EXPECT_EQ(RunElevatedApplyHelper(arguments, Platform()), 2);
  arguments = HelperArguments(folder.File("other"), StaticValues());
  arguments[3] = "sometimes";
  arguments.erase(arguments.begin());
  EXPECT_EQ(RunElevatedApplyHelper(arguments, Platform()), 2);
}

TEST(HelperResults, ReadBackExactlyWhatWasWrittenAndNothingElse) {
  THelperResults results;
  results.Dhcp = platform::DhcpState::Disabled;
  results.Commands.push_back(
      {"netsh -c int ip set address name=\"LAN\" source=dhcp", testing::Exited(1, "no\r\n")});
  results.Commands.push_back({"netsh interface ip set dns \"LAN\" dhcp", testing::NotStarted("x")});
  const std::string bytes = WriteHelperResults(results);
  const std::optional<THelperResults> read = ReadHelperResults(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Dhcp, platform::DhcpState::Disabled);
  ASSERT_EQ(read->Commands.size(), 2U);
  EXPECT_EQ(read->Commands[0].CmdLine, results.Commands[0].CmdLine);
  EXPECT_EQ(read->Commands[0].Result.ExitCode, 1);
  EXPECT_EQ(read->Commands[0].Result.Output, "no\r\n");
  EXPECT_EQ(read->Commands[1].Result.Outcome, platform::ProcessOutcome::NotStarted);
  EXPECT_EQ(read->Commands[1].Result.Reason, "x");

  THelperResults tooMany;
  for (int i = 0; i < 4; ++i) {
    tooMany.Commands.push_back({"netsh x", testing::Exited(0)});
  }
  THelperResults notNetsh;
  notNetsh.Commands.push_back({"cmd /c calc", testing::Exited(0)});
  const std::string valid = WriteHelperResults(results);
  for (const std::string& bad : std::vector<std::string>{
           valid.substr(0, valid.size() - 1),
           valid + "x",
           std::string(),
           "zandel elevated apply 2\nend\n",
           "zandel elevated apply 1\ndhcp 7\nend\n",
           "zandel elevated apply 1\nrun 2 0 7 99\nnetsh xend\n",
           "zandel elevated apply 1\nrun 5 0 7 0\nnetsh x\nend\n",
           "zandel elevated apply 1\nrun 2 -1 7 0\nnetsh x\nend\n",
           WriteHelperResults(tooMany),
           WriteHelperResults(notNetsh),
       }) {
    EXPECT_FALSE(ReadHelperResults(bad)) << bad;
  }
  EXPECT_TRUE(ReadHelperResults("zandel elevated apply 1\nend\n"));
}

}  // namespace
}  // namespace zandel
