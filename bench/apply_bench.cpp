// The Apply button as the user pays for it: from the click in the real window
// (xcb on Xvfb under scripts/bench, the real services) to the first paint of
// the message box that reports the outcome, handed to the X server. Our netsh
// changes a real interface, in a child process with a network namespace and a mount
// namespace of its own (its own /run and resolver file), made and removed
// with that process. What is measured is the window's own time: the click's
// time less the time the programs it started ran (its three netsh command
// lines and the "ipconfig /all" that reads the settings back), each taken
// inside the same click from the call of the window's program runner to its
// return, by a wrapper the benchmark puts around that runner. The programs'
// time thus includes the few microseconds of finding each program, and the
// window's own work while a program runs (the panel's paints), which costs
// the user nothing while it is shorter than the program. Subtracting the same
// programs run bare in another pair would leave their own spread in the
// difference: netsh probes the link for about 200 ms before a static address.
// The yardstick is a bare "ipconfig /all" in the same round, which does not
// shrink when netsh gets faster: target at most 0.5 times.

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/form/form_services.h"
#include "app/operations/apply_sequence.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_text.h"
#include "bench/bare_process.h"
#include "bench/bench_report.h"
#include "bench/window_process.h"
#include "platform/process.h"

namespace zandel::bench {
namespace {

const char* const Connection = "zbench0";
const char* const Address = "10.77.0.20";
const char* const Mask = "255.255.255.0";
const char* const Gateway = "10.77.0.1";
const char* const Dns1 = "10.77.0.53";
const char* const Dns2 = "10.77.0.54";

// Notes when a message box is first painted, keeps its text and then closes
// it.
class TBoxCloser : public QObject {
 public:
  TClock::time_point PaintedAt;
  QString Text;
  int Shown = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(Watched)) {
        FBox = box;
        Text = box->text();
      }
    } else if (Event->type() == QEvent::Paint && FBox != nullptr) {
      auto* widget = qobject_cast<QWidget*>(Watched);
      if (widget != nullptr && widget->window() == FBox) {
        // The box's own paint and its children's come in one pass, which
        // ends with the drawing handed to the X server: the user sees the
        // box once the pass is over, and the call queued here runs then.
        QMessageBox* box = FBox;
        QMetaObject::invokeMethod(
            box,
            [this, box] {
              PaintedAt = TClock::now();
              ++Shown;
              box->accept();
            },
            Qt::QueuedConnection);
        FBox = nullptr;
      }
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  QMessageBox* FBox = nullptr;
};

// What the programs the window started took: the seconds of the click under
// way, and how many were run in all.
struct TProgramTime {
  double Click = 0;
  int Runs = 0;
};
TProgramTime Programs;

// The window's runner, timed.
void TimePrograms(TFormServices& Services) {
  Services.Commands.RunCommandLine = [run = Services.Commands.RunCommandLine](
                                         std::string_view CmdLine, int ShowCmd,
                                         std::chrono::milliseconds TimeLimit,
                                         const platform::WhileRunning& Meanwhile) {
    const TClock::time_point start = TClock::now();
    platform::ProcessResult result = run(CmdLine, ShowCmd, TimeLimit, Meanwhile);
    Programs.Click += SecondsSince(start);
    ++Programs.Runs;
    return result;
  };
}

void MeasureApply(qt::TMainWindow& Window, TRow Row) {
  TFormMain& form = Window.Form();
  form.BoxMyNetwork->SetText(Connection);
  form.EditAddress->SetText(Address);
  form.EditMask->SetText(Mask);
  form.EditGateway->SetText(Gateway);
  form.EditDNS1->SetText(Dns1);
  form.EditDNS2->SetText(Dns2);
  auto* button = Window.findChild<QPushButton*>(QStringLiteral("BtnApply"));
  PointAt(*button);
  TBoxCloser closer;
  QCoreApplication::instance()->installEventFilter(&closer);

  std::vector<double> clickPrograms;
  const auto click = [&] {
    const int before = closer.Shown;
    Programs.Click = 0;
    const TClock::time_point start = TClock::now();
    button->click();
    if (closer.Shown != before + 1) {
      throw std::runtime_error("no message box was shown");
    }
    QCoreApplication::processEvents();
    clickPrograms.push_back(Programs.Click);
    return std::chrono::duration<double>(closer.PaintedAt - start).count() - Programs.Click;
  };
  const std::string ipconfig = OwnFolder() + "/ipconfig";
  const auto bare = [&] { return Seconds([&] { BareRun(ipconfig, {"ipconfig", "/all"}); }); };
  // The window ran ipconfig when it was shown.
  Programs.Runs = 0;
  for (int i = 0; i < 3; ++i) {
    click();
    bare();
  }
  // The outcome first, the settings read back below it.
  if (!closer.Text.startsWith(qt::FromAnsi(ApplyOutcomeText(form.KoreanUI(), true)))) {
    throw std::runtime_error("the sequence failed: " + closer.Text.toStdString());
  }
  if (Programs.Runs != 3 * 4) {
    throw std::runtime_error("3 clicks ran " + std::to_string(Programs.Runs) + " programs, not 12");
  }
  clickPrograms.clear();
  constexpr int Rounds = 7;
  constexpr int Pairs = 10;
  const TPairedRounds rounds = PairedRounds(Rounds, Pairs, click, bare);
  Row.Result = rounds.Ratio();
  Row.Reference += " (" + Duration(MedianOf(rounds.Reference)) + "; the click's programs " +
                   Duration(MedianOf(clickPrograms)) + ", its own time " +
                   Duration(MedianOf(rounds.Measured)) + ")";
  Report(Row);
}

}  // namespace
}  // namespace zandel::bench

int main(int argc, char** argv) {
  using namespace zandel::bench;
  static_cast<void>(argc);
  TRow row;
  row.Measure = "Apply, real window, click to box painted, our netsh: the window's own time";
  row.Reference = "one bare ipconfig /all of the same round";
  row.Unit = "x";
  row.Target = 0.5;
  const bool passed = MeasureInWindow(
      argv[0], {2, true}, row, [&](zandel::qt::TMainWindow& Window) { MeasureApply(Window, row); },
      TimePrograms);
  return passed ? 0 : 1;
}
