// The program entry: the application object, the main window, the message
// loop. Nothing is taken from the command line.

#include <QApplication>

#include "app/form_services.h"
#include "app/qt/main_window.h"

int main(int argc, char** argv) {
  static_cast<void>(argc);
  // Qt sees the program's name only, so no option reaches it either.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  zandel::qt::TMainWindow window(zandel::DefaultFormServices());
  window.show();
  return QApplication::exec();
}
