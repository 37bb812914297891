// The Apply button as the user pays for it: from the click in the real window
// (Qt's offscreen platform, the real services) to the message box that
// reports the outcome being shown, against the programs the sequence runs
// started bare (spawn, read, wait), in turn: its three netsh command lines
// and the "ipconfig /all" that reads the settings back. Our netsh changes a
// real interface, in a child process with a network namespace and a mount
// namespace of its own (its own /run and resolver file), made and removed
// with that process. The sequence's own share is the part of the click's time
// outside the program runs: target at most 2 per cent.

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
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

// Notes when a message box is shown, keeps its text and closes it.
class TBoxCloser : public QObject {
 public:
  TClock::time_point ShownAt;
  QString Text;
  int Shown = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(Watched)) {
        ShownAt = TClock::now();
        Text = box->text();
        ++Shown;
        QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
      }
    }
    return QObject::eventFilter(Watched, Event);
  }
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
    return std::chrono::duration<double>(closer.ShownAt - start).count();
  };
  const std::string netsh = OwnFolder() + "/netsh";
  const std::vector<std::vector<std::string>> commands = {
      platform::SplitCommandLine(StaticAddressCommand(Connection, Address, Mask, Gateway)),
      platform::SplitCommandLine(FirstStaticDnsCommand(Connection, Dns1)),
      platform::SplitCommandLine(SecondStaticDnsCommand(Connection, Dns2)),
  };
  const std::string ipconfig = OwnFolder() + "/ipconfig";
  const auto bare = [&] {
    return Seconds([&] {
      for (const auto& command : commands) {
        BareRun(netsh, command);
      }
      BareRun(ipconfig, {"ipconfig", "/all"});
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
  // much as the share that is looked for: the bare runs measured against
  // themselves gave medians from -1.7 to 0 per cent with 40 pairs a round,
  // and from -0.8 to 0.7 with 100 (about a minute in all).
  const TPairedRounds rounds = PairedRounds(7, 100, click, bare);
  std::vector<double> shares;
  for (std::size_t i = 0; i < rounds.Measured.size(); ++i) {
    shares.push_back(100 * (rounds.Measured[i] - rounds.Reference[i]) / rounds.Measured[i]);
  }
  Row.Result = SpreadOf(shares);
  Row.Reference += " " + rounds.ReferenceTime();
  Report(Row);
}

}  // namespace
}  // namespace zandel::bench

int main(int argc, char** argv) {
  using namespace zandel::bench;
  static_cast<void>(argc);
  TRow row;
  row.Measure = "Apply, real window, click to message box shown";
  row.Reference = "its three netsh and one ipconfig /all, run bare";
  row.Unit = "%";
  row.Target = 2;
  const bool passed = MeasureInWindow(
      argv[0], {2, true}, row, [&](zandel::qt::TMainWindow& Window) { MeasureApply(Window, row); });
  return passed ? 0 : 1;
}
