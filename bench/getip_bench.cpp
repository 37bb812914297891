// Reading the settings in force, as the user pays for it: a click on "Get
// Current set" in the real window (xcb on Xvfb under scripts/bench) with the
// real services, so that GetIP(true) runs our ipconfig and fills the boxes,
// until the boxes, the panel and the bar it changed are painted, against a
// bare spawn, read and wait of "ipconfig /all". Each case runs in a child
// process with a network namespace of its own holding 2 or 50 interfaces, made
// and removed with that process, never on the machine's own network.
// Target: GetIP at most 1.1 times the bare run.

#include <QCoreApplication>
#include <QPushButton>
#include <chrono>
#include <stdexcept>
#include <string>

#include "app/qt/main_window.h"
#include "bench/bare_process.h"
#include "bench/bench_report.h"
#include "bench/window_process.h"

namespace zandel::bench {
namespace {

void MeasureGetIP(qt::TMainWindow& Window, TRow Row) {
  auto* button = Window.findChild<QPushButton*>(QStringLiteral("BtnReadCurIP"));
  PointAt(*button);
  const std::string ipconfig = OwnFolder() + "/ipconfig";
  TPaintCount paints;
  QCoreApplication::instance()->installEventFilter(&paints);
  const auto click = [&] {
    const TClock::time_point start = TClock::now();
    button->click();
    // The boxes' new look, which the click left for the event loop to paint.
    return std::chrono::duration<double>(PaintQueued(paints) - start).count();
  };
  const auto bare = [&] { return Seconds([&] { BareRun(ipconfig, {"ipconfig", "/all"}); }); };
  for (int i = 0; i < 5; ++i) {
    click();
    bare();
  }
  if (Window.Form().EditAddress->Text().rfind("10.77.", 0) != 0) {
    throw std::runtime_error("GetIP read nothing");
  }
  // Each pair takes a few milliseconds; many of them steady the medians
  // against the machine's own jitter, which is as large as the target's 5 per
  // cent.
  const TPairedRounds rounds = PairedRounds(7, 200, click, bare);
  Row.Result = rounds.Ratio();
  Row.Reference += " " + rounds.ReferenceTime();
  Report(Row);
}

}  // namespace
}  // namespace zandel::bench

int main(int argc, char** argv) {
  using namespace zandel::bench;
  static_cast<void>(argc);
  bool passed = true;
  for (const int interfaces : {2, 50}) {
    TRow row;
    row.Measure = "GetIP(true), real window, click to boxes painted, " +
                  std::to_string(interfaces) + " interfaces";
    row.Reference = "bare spawn, read, wait of ipconfig /all";
    row.Unit = "x";
    row.Target = 1.1;
    passed = MeasureInWindow(argv[0], {interfaces, false}, row,
                             [&](zandel::qt::TMainWindow& Window) { MeasureGetIP(Window, row); }) &&
             passed;
  }
  return passed ? 0 : 1;
}
