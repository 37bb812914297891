// Start-up as the user pays for it: the whole program process, from its start
// to the window's first paint (app_startup_child, on Qt's offscreen
// platform), with a profile file against the same program with none, started
// in turn. Targets: at most 1.1 times with 10,000 profiles, 1.5 times with
// 100,000 and 2 times with 1,000,000. The window may appear before a long
// file has loaded, but what the user does first waits for it: with 1,000,000
// profiles, the start until a click made as soon as the window appears has
// been answered (the clicked box painted again) is compared the same way, at
// most 2 times. With 1,000,000 profiles the program's peak memory above that
// of the start without a file is compared with the file's size: at most 2 times.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bare_process.h"
#include "bench/bench_report.h"
#include "bench/profile_sets.h"
#include "bench/startup_folders.h"

extern char** environ;

namespace zandel::bench {
namespace {

namespace fs = std::filesystem;

struct TChildRun {
  double Seconds = 0;
  double PeakBytes = 0;
};

enum class TUntil { FirstPaint, FirstInput };

// Starts the program in Folder and waits for it to end; it reports when it
// first painted, or answered its first input, and its own peak memory.
TChildRun RunChild(const std::string& Program, const fs::path& Folder,
                   TUntil Until = TUntil::FirstPaint) {
  std::string name = Program;
  std::string firstInput = "--first-input";
  char* argv[] = {name.data(), Until == TUntil::FirstInput ? firstInput.data() : nullptr, nullptr};
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, Folder.c_str());
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const TClock::time_point start = TClock::now();
  const int spawned = posix_spawn(&pid, Program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    throw std::runtime_error("cannot start " + Program);
  }
  std::string output;
  char buffer[256];
  for (ssize_t got = 0; (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(Program + " failed");
  }
  const auto reported = [&](const std::string& Name) {
    const std::size_t at = output.find(Name + ":");
    if (at == std::string::npos) {
      throw std::runtime_error(Program + " did not report " + Name);
    }
    return std::stoll(output.substr(at + Name.size() + 1));
  };
  TChildRun run;
  const TClock::time_point until{std::chrono::nanoseconds(
      reported(Until == TUntil::FirstInput ? "FirstInput" : "FirstPaint"))};
  run.Seconds = std::chrono::duration<double>(until - start).count();
  run.PeakBytes = static_cast<double>(reported("VmHWM")) * 1024;
  return run;
}

void StartUp(const std::string& Program, const TStartupFolders& Folders, int Count, double Target,
             TUntil Until = TUntil::FirstPaint) {
  TRow row;
  row.Measure = (Until == TUntil::FirstInput ? "start-up to the first input answered, "
                                             : "start-up to first paint, ") +
                std::to_string(Count) + " profiles";
  row.Reference = "same program, no profile file";
  row.Unit = "x";
  row.Target = Target;
  try {
    const fs::path with = Folders.WithProfiles(Count);
    const fs::path without = Folders.Empty();
    row.Result = RatioRounds(
        7, 12, [&] { return RunChild(Program, with, Until).Seconds; },
        [&] { return RunChild(Program, without, Until).Seconds; });
    Report(row);
  } catch (const std::exception& e) {
    ReportFailure(row, e.what());
  }
}

void Memory(const std::string& Program, const TStartupFolders& Folders, int Count) {
  TRow row;
  row.Measure =
      "memory after loading " + std::to_string(Count) + " profiles (peak RSS over an empty start)";
  row.Reference = "the file's size";
  row.Unit = "x";
  row.Target = 2;
  try {
    const fs::path with = Folders.WithProfiles(Count);
    const auto fileBytes = static_cast<double>(fs::file_size(with / "ZeVA.dat"));
    std::vector<double> ratios;
    for (int i = 0; i < 5; ++i) {
      const double empty = RunChild(Program, Folders.Empty()).PeakBytes;
      const double loaded = RunChild(Program, with).PeakBytes;
      ratios.push_back((loaded - empty) / fileBytes);
    }
    row.Result = SpreadOf(ratios);
    Report(row);
  } catch (const std::exception& e) {
    ReportFailure(row, e.what());
  }
}

}  // namespace
}  // namespace zandel::bench

int main() {
  using namespace zandel::bench;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string program = OwnFolder() + "/app_startup_child";
  const TStartupFolders folders("startup", WriteProfileFile);
  StartUp(program, folders, 10000, 1.1);
  StartUp(program, folders, 100000, 1.5);
  StartUp(program, folders, 1000000, 2);
  StartUp(program, folders, 1000000, 2, TUntil::FirstInput);
  Memory(program, folders, 1000000);
  return AllPassed() ? 0 : 1;
}
