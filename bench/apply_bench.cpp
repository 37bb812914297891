// The Apply button as the user pays for it: from the click in the real window
// (xcb on Xvfb under scripts/bench, the real services) to the first paint of
// the message box that reports the outcome, against the programs the
// sequence runs started bare (spawn, read, wait), in turn: its three netsh
// command lines and the "ipconfig /all" that reads the settings back. Our
// netsh changes a real interface, in a child process with a network namespace
// and a mount namespace of its own (its own /run and resolver file), made and
// removed with that process. The window's own time is the click's time less
// the programs', measured against the bare "ipconfig /all" of the same round,
// a yardstick that does not shrink when netsh gets faster: target at most
// 0.5 times.

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/operations/apply_sequence.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_text.h"
#include "bench/bare_process.h"
#include "bench/bench_report.h"
#include "bench/window_process.h"
#include "netconfig/netsh_commands.h"
#include "platform/command_line.h"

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
        // The box's own paint and its children's come in one pass; the
        // accept queued here runs after that pass.
        PaintedAt = TClock::now();
        ++Shown;
        QMetaObject::invokeMethod(FBox, "accept", Qt::QueuedConnection);
        FBox = nullptr;
      }
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  QMessageBox* FBox = nullptr;
};

void MeasureApply(qt::TMainWindow& Window, TRow Row) {
  TFormMain& form = Window.Form();
  form.BoxMyNetwork->SetText(Connection);
  form.EditAddress->SetText(Address);
  form.EditMask->SetText(Mask);
  form.EditGateway->SetText(Gateway);
  form.EditDNS1->SetText(Dns1);
  form.EditDNS2->SetText(Dns2);
  auto* button = Window.findChild<QPushButton*>(QStringLiteral("BtnApply"));
  TBoxCloser closer;
  QCoreApplication::instance()->installEventFilter(&closer);

  const auto click = [&] {
    const int before = closer.Shown;
    const TClock::time_point start = TClock::now();
    button->click();
    if (closer.Shown != before + 1) {
      throw std::runtime_error("no message box was shown");
    }
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(closer.PaintedAt - start).count();
  };
  const std::string netsh = OwnFolder() + "/netsh";
  const std::vector<std::vector<std::string>> commands = {
      platform::SplitCommandLine(StaticAddressCommand(Connection, Address, Mask, Gateway)),
      platform::SplitCommandLine(FirstStaticDnsCommand(Connection, Dns1)),
      platform::SplitCommandLine(SecondStaticDnsCommand(Connection, Dns2)),
  };
  const std::string ipconfig = OwnFolder() + "/ipconfig";
  // Each bare run's "ipconfig /all" alone, in order.
  std::vector<double> yardsticks;
  const auto bare = [&] {
    return Seconds([&] {
      for (const auto& command : commands) {
        BareRun(netsh, command);
      }
      yardsticks.push_back(Seconds([&] { BareRun(ipconfig, {"ipconfig", "/all"}); }));
    });
  };
  for (int i = 0; i < 3; ++i) {
    click();
    bare();
  }
  // The outcome first, the settings read back below it.
  if (!closer.Text.startsWith(qt::FromAnsi(ApplyOutcomeText(form.KoreanUI(), true)))) {
    throw std::runtime_error("the sequence failed: " + closer.Text.toStdString());
  }
  // netsh's own run time varies by several milliseconds from run to run, as
  // much as the window's own time: many pairs a round steady the medians.
  constexpr int Rounds = 7;
  constexpr int Pairs = 20;
  yardsticks.clear();
  const TPairedRounds rounds = PairedRounds(Rounds, Pairs, click, bare);
  std::vector<double> own;
  for (std::size_t i = 0; i < rounds.Measured.size(); ++i) {
    const auto first = yardsticks.begin() + static_cast<std::ptrdiff_t>(i * Pairs);
    const double yardstick = MedianOf({first, first + Pairs});
    own.push_back((rounds.Measured[i] - rounds.Reference[i]) / yardstick);
  }
  Row.Result = SpreadOf(own);
  Row.Reference +=
      " (" + Duration(MedianOf(yardsticks)) + "; the programs " + rounds.ReferenceTime() + ")";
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
      argv[0], {2, true}, row, [&](zandel::qt::TMainWindow& Window) { MeasureApply(Window, row); });
  return passed ? 0 : 1;
}
