// Start-up of the program up to its shown window: the whole process, from
// its start to the window's first paint (app_startup_child, on Qt's offscreen
// platform), with 10,000 profiles in ZeVA.dat against no profile file.
// RatioToNoFile is the second case's mean time over the first's; aim: at most
// 1.5. CpuRatioToNoFile is the same for the processor time the program used,
// which a busy machine disturbs less.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/startup_profiles.h"

extern char** environ;

namespace {

using namespace zandel;

std::filesystem::path ChildProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "app_startup_child";
}

// Starts the program in the current directory and waits for it to end;
// returns the processor time it used, in seconds.
double RunChild(const std::string& Program) {
  std::string name = Program;
  char* argv[] = {name.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, Program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    throw std::runtime_error("cannot start " + Program);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(Program + " failed");
  }
  const auto seconds = [](const timeval& T) {
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double NoFileSeconds = 0;
double NoFileProcessorSeconds = 0;

void StartUp(benchmark::State& State, int Profiles) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string program = ChildProgram().string();
  const auto previous = std::filesystem::current_path();
  const auto dir =
      std::filesystem::temp_directory_path() / ("zandel-bench-startup-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (Profiles > 0) {
    bench::WriteStartupProfiles((dir / "ZeVA.dat").string(), Profiles);
  }
  std::filesystem::current_path(dir);

  double total = 0;
  double processor = 0;
  for (auto _ : State) {
    const auto start = std::chrono::steady_clock::now();
    processor += RunChild(program);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);

  const double mean = total / static_cast<double>(State.iterations());
  const double meanProcessor = processor / static_cast<double>(State.iterations());
  State.counters["ChildCpuMs"] = meanProcessor * 1000;
  if (Profiles == 0) {
    NoFileSeconds = mean;
    NoFileProcessorSeconds = meanProcessor;
  } else if (NoFileSeconds > 0) {
    State.counters["RatioToNoFile"] = mean / NoFileSeconds;
    State.counters["CpuRatioToNoFile"] = meanProcessor / NoFileProcessorSeconds;
  }
}

// The no-file case runs first: the other reports its ratio to it.
BENCHMARK_CAPTURE(StartUp, NoProfileFile, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(StartUp, TenThousandProfiles, 10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
