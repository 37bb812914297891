// The program as the start-up benchmark starts it: the real entry, window and
// services, except that no ipconfig is run (its cost does not depend on the
// profiles), and the program ends once the window has first been painted.
// It prints when that paint began ("FirstPaint: N", nanoseconds of the
// system's monotonic clock, which the benchmark reads too), so that what the
// program does on its way out is not counted as start-up, and the peak of its
// own memory on the way out ("VmHWM: N kB"), once the window has done what
// follows its first paint (with a long profile file: taking the whole load
// and listing every profile) and is gone: the benchmark's own figure for its
// child would count the benchmark's memory too, which the child shared until
// it started this program.
//
// Started with "--first-input", it clicks "Obtain an IP address
// automatically" as soon as the window has first been painted, the way a
// click made at once reaches the program: queued behind what the window has
// queued itself. It prints when the box was painted again after the click's
// handler had run ("FirstInput: N"), and ends then.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/form/form_services.h"
#include "app/qt/main_window.h"

namespace {

std::int64_t Now() {
  return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The quit is queued behind what the window queues on its own from its first
// paint, from a call queued after that.
void QuitAfterQueuedWork() {
  QMetaObject::invokeMethod(
      qApp, [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); },
      Qt::QueuedConnection);
}

class TQuitOnFirstPaint : public QObject {
 public:
  // Click, if any, is clicked after the first paint, and the program ends
  // once it has been painted again after that.
  explicit TQuitOnFirstPaint(QAbstractButton* Click) : FClick(Click) {
    if (FClick != nullptr) {
      FClick->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::Paint) {
      return QObject::eventFilter(Watched, Event);
    }
    if (!FPainted && Watched != FClick) {
      FPainted = true;
      std::cout << "FirstPaint: " << Now() << std::endl;
      if (FClick == nullptr) {
        QuitAfterQueuedWork();
      } else {
        QMetaObject::invokeMethod(
            FClick,
            [this] {
              FClick->click();
              FClicked = true;
            },
            Qt::QueuedConnection);
      }
    } else if (FClicked && Watched == FClick) {
      FClicked = false;
      std::cout << "FirstInput: " << Now() << std::endl;
      QuitAfterQueuedWork();
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  QAbstractButton* FClick;
  bool FPainted = false;
  bool FClicked = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool firstInput = argc > 1 && std::string_view(argv[1]) == "--first-input";
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  zandel::TFormServices services = zandel::DefaultFormServices();
  // No ipconfig: start-up is measured without it.
  services.Commands.RunCommandLine = [](std::string_view, int, std::chrono::milliseconds,
                                        const zandel::platform::WhileRunning&) {
    return zandel::platform::ProcessResult{};
  };
  int result = 0;
  {
    zandel::qt::TMainWindow window(services);
    TQuitOnFirstPaint quit(firstInput ? window.findChild<QAbstractButton*>("ChkAutoIP") : nullptr);
    window.installEventFilter(&quit);
    window.show();
    result = QApplication::exec();
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      std::cout << line << std::endl;
    }
  }
  return result;
}
