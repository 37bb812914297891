#include "platform/elevation.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "platform/codepage.h"
#include "platform/command_line.h"
#include "platform/win32/system_answer.h"
#include "platform/win32/system_error.h"

namespace zandel::platform {
namespace {

std::wstring Wide(std::string_view Ansi) {
  const std::u16string text = AnsiToUtf16(Ansi);
  return {text.begin(), text.end()};
}

// The wide text as ANSI, or nullopt when the code page cannot hold all of it.
std::optional<std::string> Ansi(const std::wstring& Text) {
  const std::u16string text(Text.begin(), Text.end());
  std::string ansi = Utf16ToAnsi(text);
  if (AnsiToUtf16(ansi) != text) {
    return std::nullopt;
  }
  return ansi;
}

bool ProcessIsElevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return false;
  }
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const BOOL known =
      GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
  CloseHandle(token);
  return known != FALSE && elevation.TokenIsElevated != 0;
}

#ifdef ZANDEL_TEST_HOOKS
// The tests' stand-in for the consent prompt: "grant" or "refuse", else none.
std::wstring TestConsent() {
  wchar_t answer[16];
  const DWORD length = GetEnvironmentVariableW(L"ZANDEL_TEST_CONSENT", answer, 16);
  return length > 0 && length < 16 ? std::wstring(answer, length) : std::wstring();
}
#endif

std::wstring ThisProgramFile() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring CurrentFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, folder.data());
  folder.resize(length < size ? length : 0);
  return folder;
}

ElevatedResult NotStartedBecause(unsigned long Code) {
  ElevatedResult result;
  result.Reason = WindowsErrorText(Code);
  return result;
}

}  // namespace

bool ApplyNeedsElevation() {
#ifdef ZANDEL_TEST_HOOKS
  const std::wstring consent = TestConsent();
  if (consent == L"grant" || consent == L"refuse") {
    return true;
  }
#endif
  return !ProcessIsElevated();
}

ElevatedResult RunThisProgramElevated(const std::vector<std::string>& Arguments,
                                      const std::function<void()>& Started) {
#ifdef ZANDEL_TEST_HOOKS
  if (TestConsent() == L"refuse") {
    ElevatedResult refused;
    refused.Outcome = ElevatedOutcome::Refused;
    return refused;
  }
#endif
  const std::wstring program = ThisProgramFile();
  if (program.empty()) {
    return NotStartedBecause(GetLastError());
  }
  const std::wstring parameters = Wide(JoinCommandLine(Arguments));
  // The helper takes nothing from its current folder; the parent's is kept
  // so that it works where the caller does.
  const std::wstring folder = CurrentFolder();
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  // The prompt belongs to the window that asked.
  info.hwnd = GetActiveWindow();
  info.lpVerb = L"runas";
  info.lpFile = program.c_str();
  info.lpParameters = parameters.c_str();
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_HIDE;
  if (!ShellExecuteExW(&info)) {
    const DWORD error = GetLastError();
    if (error == ERROR_CANCELLED) {
      ElevatedResult refused;
      refused.Outcome = ElevatedOutcome::Refused;
      return refused;
    }
    return NotStartedBecause(error);
  }
  if (info.hProcess == nullptr) {
    return NotStartedBecause(ERROR_INVALID_HANDLE);
  }
  if (Started) {
    Started();
  }
  while (MsgWaitForMultipleObjects(1, &info.hProcess, FALSE, INFINITE, SystemAnswerWakeMask) !=
         WAIT_OBJECT_0) {
    AnswerTheSystem();
  }
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hProcess);
  ElevatedResult result;
  result.Outcome = ElevatedOutcome::Exited;
  result.ExitCode = static_cast<int>(code);
  return result;
}

ExchangeFolder::ExchangeFolder() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) {
    return;
  }
  // A name nobody has taken: made, not found.
  const unsigned long long seed =
      GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::wstring folder =
        std::wstring(temp, length) + L"zandel-" + std::to_wstring(seed + attempt);
    if (CreateDirectoryW(folder.c_str(), nullptr)) {
      if (std::optional<std::string> ansi = Ansi(folder)) {
        FPath = *ansi;
      } else {
        RemoveDirectoryW(folder.c_str());
      }
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      return;
    }
  }
}

ExchangeFolder::~ExchangeFolder() {
  if (FPath.empty()) {
    return;
  }
  const std::wstring folder = Wide(FPath);
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      if (name != L"." && name != L"..") {
        DeleteFileW((folder + L"\\" + name).c_str());
      }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

std::string ExchangeFolder::File(std::string_view Name) const {
  return FPath + "\\" + std::string(Name);
}

bool WriteNewFile(const std::string& Path, std::string_view Bytes) {
  HANDLE file = CreateFileW(Wide(Path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  bool written = true;
  for (std::size_t done = 0; done < Bytes.size() && written;) {
    DWORD count = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(Bytes.size() - done, 1 << 20));
    written = WriteFile(file, Bytes.data() + done, chunk, &count, nullptr) != FALSE && count > 0;
    done += count;
  }
  return CloseHandle(file) != FALSE && written;
}

std::optional<std::string> ReadSmallFile(const std::string& Path, std::size_t Limit) {
  HANDLE file = CreateFileW(Wide(Path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
      static_cast<unsigned long long>(size.QuadPart) <= Limit) {
    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (content.empty() ||
        (ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &got, nullptr) &&
         got == content.size())) {
      bytes = std::move(content);
    }
  }
  CloseHandle(file);
  return bytes;
}

}  // namespace zandel::platform
