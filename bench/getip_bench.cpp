// Reading the settings in force should cost ipconfig's own run and little
// more: the capture waits for the program to end instead of sleeping a fixed
// time. Each benchmark runs our real ipconfig, built beside it. Compare:
//   IpconfigAllAlone   "ipconfig /all" started directly, output captured
//   GetIPReadCurrent   GetIP(true) on fake controls with the real capture;
//                      should stay within 1.1 times IpconfigAllAlone
//   GetIPAgainstAlone  both in turn, so that a busy machine slows both alike;
//                      its counter Ratio is GetIP's time over the bare run's

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

#include "app/form_main.h"
#include "app/form_services.h"
#include "app/tests/fake_controls.h"
#include "platform/process.h"

namespace zandel {
namespace {

TFormServices RealCapture(testing::TFakeForm& Fake) {
  TFormServices services = Fake.Services();
  services.Commands = DefaultFormServices().Commands;
  return services;
}

void IpconfigAllAlone(benchmark::State& State) {
  for (auto _ : State) {
    platform::ProcessResult result =
        platform::RunProcess({"ipconfig", "/all"}, std::chrono::seconds(30));
    if (result.Outcome != platform::ProcessOutcome::Exited) {
      State.SkipWithError("ipconfig did not run");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(IpconfigAllAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void GetIPReadCurrent(benchmark::State& State) {
  testing::TFakeForm fake;
  TFormMain form(fake.Controls(), RealCapture(fake));
  for (auto _ : State) {
    form.GetIP(true);
    fake.Log.Clear();
  }
  // A capture that failed would leave Memo1 with its designed text.
  if (fake.Memo1.Lines().Count() <= 1) {
    State.SkipWithError("GetIP read nothing");
  }
}
BENCHMARK(GetIPReadCurrent)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void GetIPAgainstAlone(benchmark::State& State) {
  using Clock = std::chrono::steady_clock;
  testing::TFakeForm fake;
  TFormMain form(fake.Controls(), RealCapture(fake));
  Clock::duration alone{};
  Clock::duration getIp{};
  for (auto _ : State) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(platform::RunProcess({"ipconfig", "/all"}, std::chrono::seconds(30)));
    const auto middle = Clock::now();
    form.GetIP(true);
    const auto end = Clock::now();
    fake.Log.Clear();
    alone += middle - start;
    getIp += end - middle;
  }
  State.counters["Ratio"] = std::chrono::duration<double>(getIp) / alone;
}
BENCHMARK(GetIPAgainstAlone)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

}  // namespace
}  // namespace zandel
