// zandel.exe as the start-up benchmark starts it: the real entry, window and
// services, except that no ipconfig is run (its cost does not depend on the
// profiles), and the program ends once the window and every control in it
// have first been painted.

#include "app/form/form_services.h"
#include "app/win32/main_window.h"
#include "app/win32/win32_api.h"

int WINAPI WinMain(HINSTANCE /*Instance*/, HINSTANCE /*Previous*/, LPSTR /*CommandLine*/,
                   int /*Show*/) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  zandel::TFormServices services = zandel::DefaultFormServices();
  services.Commands.RunCommandLine = [](std::string_view, int, std::chrono::milliseconds,
                                        const zandel::platform::WhileRunning&) {
    return zandel::platform::ProcessResult{};
  };
  zandel::win32::TMainWindow window(services);
  window.Show();
  // Painting comes last in the queue: once it is empty, all is painted.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    window.Dispatch(message);
  }
  GdiFlush();
  return 0;
}
