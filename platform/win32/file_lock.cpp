// The lock on Windows: LockFileEx on the first byte of the lock file, which
// another handle, of this process or another, cannot take meanwhile.

#include "platform/file_lock.h"

#include <windows.h>

#include <algorithm>
#include <thread>

#include "platform/codepage.h"
#include "platform/win32/system_error.h"

namespace zandel::platform {

namespace {

HANDLE Native(std::intptr_t Handle) {
  return reinterpret_cast<HANDLE>(Handle);  // NOLINT(performance-no-int-to-ptr)
}

std::intptr_t OpenLockFile(const std::string& Path) {
  const std::u16string wide = AnsiToUtf16(Path);
  const std::wstring name(wide.begin(), wide.end());
  // Shared every way: the lock, not the opening, keeps the others out.
  HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    handle = CreateFileW(name.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    throw FileError(WindowsErrorText(GetLastError()));
  }
  return reinterpret_cast<std::intptr_t>(handle);
}

}  // namespace

FileLock::FileLock(const std::string& LockPath, std::chrono::milliseconds Wait)
    : FHandle(OpenLockFile(LockPath)) {
  const auto deadline = std::chrono::steady_clock::now() + Wait;
  auto nap = std::chrono::milliseconds(1);
  for (;;) {
    OVERLAPPED at{};
    if (LockFileEx(Native(FHandle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &at)) {
      return;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
      CloseHandle(Native(FHandle));
      if (error == ERROR_LOCK_VIOLATION) {
        throw FileLockTimeout(WindowsErrorText(error));
      }
      throw FileError(WindowsErrorText(error));
    }
    std::this_thread::sleep_for(nap);
    nap = std::min(nap * 2, std::chrono::milliseconds(20));
  }
}

FileLock::~FileLock() {
  OVERLAPPED at{};
  UnlockFileEx(Native(FHandle), 0, 1, 0, &at);
  CloseHandle(Native(FHandle));
}

}  // namespace zandel::platform
