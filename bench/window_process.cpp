#include "bench/window_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/form/form_services.h"
#include "app/qt/main_window.h"
#include "bench/private_network.h"

namespace zandel::bench {

namespace {

int InChild(char* Program, const TWindowNetwork& Network, const TRow& Row,
            const std::function<void(qt::TMainWindow& Window)>& Measure,
            const std::function<void(TFormServices& Services)>& Adjust) {
  try {
    if (const std::string why = EnterPrivateNetwork(Network.PrivateFiles); !why.empty()) {
      ReportFailure(Row, why);
      return 1;
    }
    AddInterfaces(Network.Interfaces);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char* argv[] = {Program, nullptr};
    // The offscreen platform's remarks would drown the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    TFormServices services = DefaultFormServices();
    if (Adjust) {
      Adjust(services);
    }
    qt::TMainWindow window(std::move(services));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
      ReportFailure(Row, "the window was never shown");
      return 1;
    }
    Measure(window);
  } catch (const std::exception& e) {
    ReportFailure(Row, e.what());
    return 1;
  }
  return AllPassed() ? 0 : 1;
}

}  // namespace

bool TPaintCount::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::Paint) {
    ++Paints;
  }
  return QObject::eventFilter(Watched, Event);
}

TClock::time_point PaintQueued(const TPaintCount& Count) {
  TClock::time_point end = TClock::now();
  while (true) {
    const int before = Count.Paints;
    QCoreApplication::processEvents();
    if (Count.Paints == before) {
      return end;
    }
    end = TClock::now();
  }
}

void PointAt(QWidget& Widget) {
  QCursor::setPos(Widget.mapToGlobal(Widget.rect().center()));
  // Offscreen has no pointer to move; there nothing looks for one either.
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    return;
  }
  if (!QTest::qWaitFor([&] { return Widget.underMouse(); }, 5000)) {
    throw std::runtime_error("the pointer never reached " + Widget.objectName().toStdString());
  }
}

bool MeasureInWindow(char* Program, const TWindowNetwork& Network, const TRow& Row,
                     const std::function<void(qt::TMainWindow& Window)>& Measure,
                     const std::function<void(TFormServices& Services)>& Adjust) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    std::fflush(stdout);
    _exit(InChild(Program, Network, Row, Measure, Adjust));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace zandel::bench
