// The program entry: the common controls, the main window, the message loop;
// or, started so by Apply, the elevated helper that runs its commands, with
// no window. Nothing else is taken from the command line.

#include "app/win32/win32_api.h"

#include <string>
#include <vector>

#include "app/form/form_services.h"
#include "app/operations/elevated_apply.h"
#include "app/win32/main_window.h"
#include "platform/command_line.h"

int WINAPI WinMain(HINSTANCE /*Instance*/, HINSTANCE /*Previous*/, LPSTR /*CommandLine*/,
                   int /*Show*/) {
  const std::vector<std::string> arguments = zandel::platform::SplitCommandLine(GetCommandLineA());
  if (arguments.size() > 1 && arguments[1] == zandel::ElevatedApplyArgument) {
    return zandel::RunElevatedApplyHelper({arguments.begin() + 2, arguments.end()},
                                          zandel::DefaultOperationServices());
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  zandel::win32::TMainWindow window(zandel::DefaultFormServices());
  window.Show();
  return window.RunMessageLoop();
}
