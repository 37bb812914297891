// Reading the settings in force, as the user pays for it: a click on "Get
// Current set" in the real window (Qt's offscreen platform) with the real
// services, so that GetIP(true) runs our ipconfig and fills the boxes, against
// a bare spawn, read and wait of "ipconfig /all". Each case runs in a child
// process with a network namespace of its own holding 2 or 50 interfaces, made
// and removed with that process, never on the machine's own network.
// Target: GetIP at most 1.05 times the bare run.

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/form_services.h"
#include "app/qt/main_window.h"
#include "bench/bare_process.h"
#include "bench/bench_report.h"
#include "bench/private_network.h"

namespace zandel::bench {
namespace {

constexpr int Rounds = 7;
constexpr int Pairs = 15;
constexpr double Target = 1.05;

int MeasureGetIP(int Interfaces, char* Program) {
  TRow row;
  row.Measure = "GetIP(true), real window, " + std::to_string(Interfaces) + " interfaces";
  row.Reference = "bare spawn, read, wait of ipconfig /all";
  row.Unit = "x";
  row.Target = Target;
  try {
    if (const std::string why = EnterPrivateNetwork(false); !why.empty()) {
      ReportFailure(row, why);
      return 1;
    }
    AddInterfaces(Interfaces);
    int argc = 1;
    char* argv[] = {Program, nullptr};
    // The offscreen platform's remarks would drown the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    qt::TMainWindow window(DefaultFormServices());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
      ReportFailure(row, "the window was never shown");
      return 1;
    }
    auto* button = window.findChild<QPushButton*>(QStringLiteral("BtnReadCurIP"));
    const std::string ipconfig = OwnFolder() + "/ipconfig";
    const auto click = [&] {
      const double seconds = Seconds([&] { button->click(); });
      // What the click left for the event loop (the boxes' new look) is
      // painted before the next round, outside the time.
      QCoreApplication::processEvents();
      return seconds;
    };
    const auto bare = [&] { return Seconds([&] { BareRun(ipconfig, {"ipconfig", "/all"}); }); };
    for (int i = 0; i < 5; ++i) {
      click();
      bare();
    }
    if (window.Form().EditAddress->Text().rfind("10.77.", 0) != 0) {
      ReportFailure(row, "GetIP read nothing");
      return 1;
    }
    const TPairedRounds rounds = PairedRounds(Rounds, Pairs, click, bare);
    row.Result = rounds.Ratio();
    row.Reference += " " + rounds.ReferenceTime();
    Report(row);
  } catch (const std::exception& e) {
    ReportFailure(row, e.what());
    return 1;
  }
  return AllPassed() ? 0 : 1;
}

}  // namespace
}  // namespace zandel::bench

int main(int argc, char** argv) {
  static_cast<void>(argc);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int failed = 0;
  for (const int interfaces : {2, 50}) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      _exit(zandel::bench::MeasureGetIP(interfaces, argv[0]));
    }
    int status = 0;
    waitpid(child, &status, 0);
    failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  return failed;
}
