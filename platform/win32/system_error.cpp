/*
 * Turns Win32 error codes into message text, with a numbered fallback such as "System error 5"
 * when the system has no message.
 */
#include "platform/win32/system_error.h"

#include <windows.h>

#include "platform/system_error.h"

namespace zandel::platform {

std::string WindowsErrorText(unsigned long Code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) {
    return "System error " + std::to_string(Code);
  }
  std::string text(buffer, length);
  // FormatMessageA allocated this buffer itself, so it is released with LocalFree, after the text
  // is copied.
  LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  return text;
}

std::string LastSystemErrorText() {
  return WindowsErrorText(GetLastError());
}

}  // namespace zandel::platform
