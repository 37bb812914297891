// The program entry: the common controls, the main window, the message loop.
// Nothing is taken from the command line.

#include "app/win32/win32_api.h"

#include "app/form/form_services.h"
#include "app/win32/main_window.h"

int WINAPI WinMain(HINSTANCE /*Instance*/, HINSTANCE /*Previous*/, LPSTR /*CommandLine*/,
                   int /*Show*/) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  zandel::win32::TMainWindow window(zandel::DefaultFormServices());
  window.Show();
  return window.RunMessageLoop();
}
