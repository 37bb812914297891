// The Apply button's own cost beside the processes it runs. Each netsh line is
// handed to runner_test_child instead (a program that prints its arguments and
// ends), so the sequence runs real processes on any machine.
//   BM_ApplySequence      the whole sequence with three real processes; its
//                         counter OwnShare is the part of the time spent
//                         outside the process runs, which should stay under 5%
//   BM_BareProcessRuns    the same three processes started directly
//   BM_ApplySequenceOnly  the sequence with processes that end at once: its own
//                         cost alone

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/apply_sequence.h"
#include "app/form_main.h"
#include "app/tests/fake_controls.h"
#include "netconfig/netsh_commands.h"
#include "platform/process.h"

namespace zandel {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view Netsh = "netsh";
const std::string Child = "runner_test_child";

std::string ForChild(std::string_view CmdLine) {
  return Child + std::string(CmdLine.substr(Netsh.size()));
}

platform::ProcessResult RunChild(std::string_view CmdLine, int ShowCmd,
                                 std::chrono::milliseconds Limit) {
  return platform::RunCommandLine(ForChild(CmdLine), ShowCmd, Limit);
}

platform::ProcessResult EndAtOnce(std::string_view, int, std::chrono::milliseconds) {
  platform::ProcessResult result;
  result.Outcome = platform::ProcessOutcome::Exited;
  result.Output = "Ok.\r\n";
  return result;
}

void ApplyWith(benchmark::State& State, TCommandServices::RunCommandLineFunction Run,
               bool ReportShare) {
  // Time inside the process runs, against the whole, measured in the same
  // iterations so that the machine's load does not skew the share.
  using Clock = std::chrono::steady_clock;
  Clock::duration inRuns{};
  Clock::duration whole{};
  Run = [Run = std::move(Run), &inRuns](std::string_view CmdLine, int ShowCmd,
                                        std::chrono::milliseconds Limit) {
    const Clock::time_point start = Clock::now();
    platform::ProcessResult result = Run(CmdLine, ShowCmd, Limit);
    inRuns += Clock::now() - start;
    return result;
  };
  testing::TFakeForm fake;
  FormServices services = fake.Services();
  services.Commands.RunCommandLine = std::move(Run);
  TFormMain form(fake.Controls(), services);
  fake.Bind(form);
  fake.BoxMyNetwork.UserType("Local Area Connection");
  fake.EditAddress.UserType("192.168.10.20");
  fake.EditMask.UserType("255.255.255.0");
  fake.EditGateway.UserType("192.168.10.1");
  fake.EditDNS1.UserType("168.126.63.1");
  fake.EditDNS2.UserType("168.126.63.2");
  const std::string success = ApplyOutcomeText(true, true);
  for (auto _ : State) {
    const Clock::time_point start = Clock::now();
    fake.BtnApply.UserClick();
    whole += Clock::now() - start;
    // The box opens with the status text; the read-back follows it.
    if (fake.Application.Messages.size() != 1 ||
        fake.Application.Messages[0].rfind(success + "\n\n", 0) != 0) {
      State.SkipWithError("the sequence failed");
      break;
    }
    fake.Log.Clear();
    fake.Application.Messages.clear();
  }
  if (ReportShare && whole.count() > 0) {
    State.counters["OwnShare"] =
        static_cast<double>((whole - inRuns).count()) / static_cast<double>(whole.count());
  }
}

void BM_ApplySequence(benchmark::State& State) {
  ApplyWith(State, RunChild, true);
}
BENCHMARK(BM_ApplySequence)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ApplySequenceOnly(benchmark::State& State) {
  ApplyWith(State, EndAtOnce, false);
}
BENCHMARK(BM_ApplySequenceOnly)->Unit(benchmark::kMicrosecond);

void BM_BareProcessRuns(benchmark::State& State) {
  const std::vector<std::string> lines = {
      StaticAddressCommand("Local Area Connection", "192.168.10.20", "255.255.255.0",
                           "192.168.10.1"),
      FirstStaticDnsCommand("Local Area Connection", "168.126.63.1"),
      SecondStaticDnsCommand("Local Area Connection", "168.126.63.2"),
  };
  for (auto _ : State) {
    for (const std::string& line : lines) {
      const platform::ProcessResult result = RunChild(line, platform::HiddenWindow, 120s);
      if (result.Outcome != platform::ProcessOutcome::Exited)
        State.SkipWithError(result.Reason.c_str());
      benchmark::DoNotOptimize(result);
    }
  }
}
BENCHMARK(BM_BareProcessRuns)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace zandel
