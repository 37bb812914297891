// The program entry: the application object, the main window, the message
// loop. Nothing is taken from the command line but "--version", which
// prints the version and ends the program before any window is made.

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>

#include "app/form/form_services.h"
#include "app/qt/main_window.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("zandel " ZANDEL_VERSION "\n", stdout);
    return 0;
  }
  // Qt sees the program's name only, so no option reaches it either.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  // The installed menu entry and icon go by this id: the desktop matches the
  // window to its entry, and the window shows the icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZANDEL_APP_ID));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(ZANDEL_APP_ID)));
  zandel::qt::TMainWindow window(zandel::DefaultFormServices());
  window.show();
  return QApplication::exec();
}
