#include <windows.h>

#include <shellapi.h>

#include "platform/shell.h"

namespace zandel::platform {

void ShellOpen(const std::string& Address) {
  // The result says whether a handler was found; a failure is not reported.
  ShellExecuteA(GetDesktopWindow(), "open", Address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace zandel::platform
