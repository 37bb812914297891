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

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "app/form/form_services.h"
#include "app/qt/main_window.h"

namespace {

class TQuitOnFirstPaint : public QObject {
 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && !FQuitting) {
      FQuitting = true;
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::cout << "FirstPaint: " << std::chrono::nanoseconds(now).count() << std::endl;
      // The window queues its own work after this paint, so the quit is
      // queued behind that from a call queued now.
      QMetaObject::invokeMethod(
          qApp,
          [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  bool FQuitting = false;
};

}  // namespace

int main(int argc, char** argv) {
  static_cast<void>(argc);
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
    TQuitOnFirstPaint quit;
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
