#include "platform/user_state.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/codepage.h"
#include "platform/command_line.h"
#include "platform/win32/system_error.h"

namespace zandel::platform {
namespace {

std::wstring Wide(std::string_view Ansi) {
  const std::u16string text = AnsiToUtf16(Ansi);
  return {text.begin(), text.end()};
}

std::wstring ThisProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      throw FileError(WindowsErrorText(GetLastError()));
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string UserStateFolder() {
  wchar_t base[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", base, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    throw FileError("The user's local application data folder is not known (LOCALAPPDATA)");
  }
  const std::wstring folder = std::wstring(base, length) + L"\\Zandel";
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    throw FileError(WindowsErrorText(GetLastError()));
  }
  // A user folder the ANSI code page cannot spell is named by its short alias.
  const std::optional<std::string> ansi =
      AnsiFilePath(std::u16string(folder.begin(), folder.end()));
  if (!ansi) {
    throw FileError("The user's local application data folder has no name in this code page");
  }
  return *ansi;
}

long StartDetachedSelf(const std::vector<std::string>& Arguments) {
  const std::wstring program = ThisProgram();
  std::wstring line = L"\"" + program + L"\"";
  for (const std::string& argument : Arguments) {
    line += L" " + Wide(QuotedArgument(argument));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // No console and a process group of its own: closing the caller's console
  // or Ctrl+C there does not reach it.
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE,
                      DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                      &process)) {
    throw FileError(WindowsErrorText(GetLastError()));
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<long>(process.dwProcessId);
}

bool ProcessRunning(long ProcessId) {
  HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(ProcessId));
  if (process == nullptr) {
    return GetLastError() == ERROR_ACCESS_DENIED;
  }
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) != FALSE && code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

}  // namespace zandel::platform
