// zandel.exe's start-up under Wine, as the user pays for it: the whole
// process (win32_startup_child, the real window, no ipconfig run), from its
// start to its end after every control has first been painted, with 10,000,
// 100,000 and 1,000,000 profiles in ZeVA.dat against the same exe with no
// profile file, started in turn. Run by bench/win32-startup inside a Wine
// session (a prefix, a wineserver kept up, a virtual display), given the
// Windows build's bin folder. Targets: at most 1.1, 1.5 and 3 times, and the
// cost of a profile the same at every size (linear).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/startup_folders.h"
#include "bench/startup_profiles.h"

extern char** environ;

namespace zandel::bench {
namespace {

namespace fs = std::filesystem;

// Seconds that "wine zandel.exe" took in Folder.
double StartIn(const fs::path& Folder) {
  std::string wine = "wine";
  std::string exe = "zandel.exe";
  char* argv[] = {wine.data(), exe.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, Folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const TClock::time_point start = TClock::now();
  const int spawned = posix_spawnp(&pid, "wine", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start wine");
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = SecondsSince(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("zandel.exe failed in " + Folder.string());
  }
  return seconds;
}

int Run(const fs::path& Bin) {
  const TStartupFolders folders("wine", WriteStartupProfiles, Bin / "win32_startup_child.exe",
                                "zandel.exe");
  // Neither case pays for Wine's first start of the exe.
  StartIn(folders.Empty());
  const struct {
    int Count;
    int Pairs;
    double Target;
  } sizes[] = {{10000, 4, 1.1}, {100000, 8, 1.5}, {1000000, 1, 3}};
  std::vector<TPairedRounds> rounds;
  for (const auto& size : sizes) {
    TRow row;
    row.Measure = "zandel.exe under Wine, start-up, " + std::to_string(size.Count) + " profiles";
    row.Reference = "the same exe, no profile file";
    row.Unit = "x";
    row.Target = size.Target;
    try {
      const fs::path with = folders.WithProfiles(size.Count);
      StartIn(with);
      rounds.push_back(PairedRounds(
          5, size.Pairs, [&] { return StartIn(with); }, [&] { return StartIn(folders.Empty()); }));
      row.Result = rounds.back().Ratio();
      row.Reference += " " + rounds.back().ReferenceTime();
      Report(row);
    } catch (const std::exception& e) {
      ReportFailure(row, e.what());
      return 1;
    }
  }
  // What the profiles add, per profile, at 1,000,000 against 100,000. The
  // 100,000 profiles add some 15 ms to a start, no more than the start's
  // own spread: its rounds take more pairs, so that their medians, and the
  // difference of the two, hold steady.
  std::vector<double> growth;
  for (std::size_t round = 0; round < rounds.front().Measured.size(); ++round) {
    const auto added = [&](std::size_t Size) {
      return (rounds[Size].Measured[round] - rounds[Size].Reference[round]) / sizes[Size].Count;
    };
    growth.push_back(added(2) / added(1));
  }
  Report(Row("zandel.exe under Wine, start-up: the time a profile adds, 1,000,000 against 100,000",
             "the same at 100,000", SpreadOf(growth), "x", TGoal::AtMost, 1.5));
  return AllPassed() ? 0 : 1;
}

}  // namespace
}  // namespace zandel::bench

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: bench_win32_startup WINDOWS_BIN_FOLDER\n", stderr);
    return 2;
  }
  try {
    return zandel::bench::Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_win32_startup: %s\n", e.what());
    return 1;
  }
}
