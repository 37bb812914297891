#include "platform/win32/program_file.h"

#include <windows.h>

#include <string>

#include "platform/codepage.h"

namespace zandel::platform {
namespace {

std::wstring Wide(std::string_view Ansi) {
  const std::u16string text = AnsiToUtf16(Ansi);
  return {text.begin(), text.end()};
}

std::wstring ToolFolder() {
#ifdef ZANDEL_TEST_HOOKS
  wchar_t folder[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"ZANDEL_TEST_TOOL_FOLDER", folder, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    return folder;
  }
#endif
  return SystemFolder();
}

}  // namespace

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // Every Windows has one that fits; without it nothing names a file, and
  // the start fails rather than looking anywhere else.
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

std::wstring ProgramFile(std::string_view Program) {
  std::wstring file = Wide(Program);
  const std::size_t folderEnd = file.find_last_of(L"\\/:");
  const bool bare = folderEnd == std::wstring::npos;
  if (file.find(L'.', bare ? 0 : folderEnd + 1) == std::wstring::npos) {
    file += L".exe";
  }
  if (bare) {
    std::wstring folder = ToolFolder();
    if (folder.empty()) {
      return {};
    }
    if (folder.back() != L'\\' && folder.back() != L'/') {
      folder += L'\\';
    }
    file = folder + file;
  }
  return file;
}

}  // namespace zandel::platform
