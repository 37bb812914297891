// The Save button as the user pays for it, with 100,000 and 1,000,000
// profiles loaded: a click in the real window (xcb on Xvfb under
// scripts/bench) that changes the last profile's address, so that it finds
// the profile, stores it, saves the file (a new file flushed to disk and
// swapped in), updates the list and paints, until that paint is done; against
// the least a safe save of the same bytes does: one write, fsync, rename and
// fsync of the folder (whose rename also frees the file it replaces, which
// the program does on a thread of its own; each click is given time for that
// before the reference is timed). Each size in a process of its own, started in the
// folder of its file. Target: at most 1.25 times.

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/form/form_services.h"
#include "app/qt/main_window.h"
#include "bench/bare_process.h"
#include "bench/bench_report.h"
#include "bench/startup_profiles.h"
#include "bench/window_process.h"

namespace zandel::bench {
namespace {

namespace fs = std::filesystem;

std::vector<char> FileBytes(const fs::path& Path) {
  std::ifstream file(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Measure(char* Program, int Count, int Rounds, int Pairs) {
  TRow row;
  row.Measure = "Save click, " + std::to_string(Count) + " profiles, to the paint";
  row.Reference = "one write + fsync + rename + folder fsync of the file";
  row.Unit = "x";
  row.Target = 1.25;
  const fs::path folder =
      fs::temp_directory_path() / ("zandel-bench-save-" + std::to_string(getpid()));
  try {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "ZeVA.dat";
    WriteStartupProfiles(file.string(), Count);
    fs::current_path(folder);
    int argc = 1;
    char* argv[] = {Program, nullptr};
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    TFormServices services = DefaultFormServices();
    // No ipconfig: its cost does not depend on the profiles.
    services.Commands.RunCommandLine = [](std::string_view, int, std::chrono::milliseconds,
                                          const platform::WhileRunning&) {
      return platform::ProcessResult{};
    };
    qt::TMainWindow window(services);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
      throw std::runtime_error("the window was never shown");
    }
    TFormMain& form = window.Form();
    auto* button = window.findChild<QPushButton*>(QStringLiteral("BtnAdd"));
    TPaintCount paints;
    QCoreApplication::instance()->installEventFilter(&paints);
    const std::string name = "profile " + std::to_string(Count - 1);
    int clicks = 0;
    const auto click = [&] {
      form.EditName->SetText(name);
      form.EditAddress->SetText(clicks++ % 2 == 0 ? "10.0.0.8" : "10.0.0.7");
      PaintQueued(paints);
      const TClock::time_point start = TClock::now();
      button->click();
      const double seconds = std::chrono::duration<double>(PaintQueued(paints) - start).count();
      // The save lets the file it replaced go on a thread of its own, which
      // frees its pages and blocks; that must not slow the reference timed next.
      std::this_thread::sleep_for(std::chrono::milliseconds(Count / 10000 + 10));
      return seconds;
    };
    const double first = click();
    std::fprintf(stderr, "first Save click, %d profiles: %s\n", Count, Duration(first).c_str());
    const std::vector<char> bytes = FileBytes(file);
    const fs::path reference = folder / "reference.dat";
    const TPairedRounds rounds =
        PairedRounds(Rounds, Pairs, click, [&] { return BareSafeSave(reference.string(), bytes); });
    if (FileBytes(file).size() != bytes.size()) {
      throw std::runtime_error("the saved file changed its size");
    }
    row.Result = rounds.Ratio();
    row.Reference += " " + rounds.ReferenceTime();
    Report(row);
  } catch (const std::exception& e) {
    ReportFailure(row, e.what());
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zandel::bench

int main(int argc, char** argv) {
  static_cast<void>(argc);
  bool passed = true;
  const struct { int Count, Rounds, Pairs; } sizes[] = {{100000, 5, 5}, {1000000, 3, 1}};
  for (const auto& [count, rounds, pairs] : sizes) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      zandel::bench::Measure(argv[0], count, rounds, pairs);
      std::fflush(stdout);
      _exit(zandel::bench::AllPassed() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    passed = passed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return passed ? 0 : 1;
}
