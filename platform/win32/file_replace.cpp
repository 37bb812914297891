#include "platform/file_replace.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/win32/system_error.h"

namespace zandel::platform {

namespace {

[[noreturn]] void RaiseFileError(DWORD Code) {
  throw FileError(WindowsErrorText(Code));
}

// The portable interface keeps the handle as the integer it is.
HANDLE Native(std::intptr_t Handle) {
  return reinterpret_cast<HANDLE>(Handle);  // NOLINT(performance-no-int-to-ptr)
}

std::intptr_t Stored(HANDLE Handle) {
  return reinterpret_cast<std::intptr_t>(Handle);
}

std::int64_t SeekHandle(HANDLE Handle, std::int64_t Offset, FileSeek Origin) {
  DWORD method = FILE_BEGIN;
  if (Origin == FileSeek::Current) {
    method = FILE_CURRENT;
  } else if (Origin == FileSeek::End) {
    method = FILE_END;
  }
  LARGE_INTEGER distance;
  distance.QuadPart = Offset;
  LARGE_INTEGER pos;
  if (!SetFilePointerEx(Handle, distance, &pos, method)) {
    // A position before the start is clamped to it, as the byte streams expect.
    distance.QuadPart = 0;
    SetFilePointerEx(Handle, distance, &pos, FILE_BEGIN);
  }
  return pos.QuadPart;
}

std::int64_t SizeOfHandle(HANDLE Handle) {
  LARGE_INTEGER size;
  return GetFileSizeEx(Handle, &size) ? size.QuadPart : 0;
}

// Moves bytes until Count are done, the file ends or a call fails, in chunks
// a DWORD can count.
template <class Byte, class Call>
std::size_t TransferAll(HANDLE Handle, Byte* Data, std::size_t Count, Call Io) {
  std::size_t done = 0;
  while (done < Count) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(Count - done, 1u << 30));
    DWORD n = 0;
    if (!Io(Handle, Data + done, chunk, &n, nullptr) || n == 0) {
      break;
    }
    done += n;
  }
  return done;
}

std::wstring Wide(std::u16string_view Text) {
  return {Text.begin(), Text.end()};
}

std::u16string Utf16(std::wstring_view Text) {
  return {Text.begin(), Text.end()};
}

// The core's ANSI path as the wide functions take it: the path the user's
// folders really have, whatever the code page can show.
std::wstring SystemPath(const std::string& Path) {
  return Wide(AnsiToUtf16(Path));
}

// Path up to and including its last separator; empty for a bare name.
std::wstring FolderOf(const std::wstring& Path) {
  const auto slash = Path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? std::wstring() : Path.substr(0, slash + 1);
}

// Another program has the file open in a way that excludes ours (no write
// or no delete sharing): a sync client, a backup, the indexer, a second copy
// of the program loading it. They let go within moments.
bool HeldByAnother(DWORD Error) {
  return Error == ERROR_SHARING_VIOLATION || Error == ERROR_LOCK_VIOLATION;
}

constexpr auto SharingPatience = std::chrono::seconds(2);
constexpr auto SharingRetryPause = std::chrono::milliseconds(50);

// Runs Attempt until it succeeds, fails for another reason than another
// program's hold, or about two seconds have passed. Attempt returns 0 on
// success, else the system's error code.
template <class TAttempt>
DWORD RetryWhileHeld(TAttempt Attempt, bool AccessDeniedToo = false) {
  const auto deadline = std::chrono::steady_clock::now() + SharingPatience;
  while (true) {
    const DWORD error = Attempt();
    const bool held = HeldByAnother(error) || (AccessDeniedToo && error == ERROR_ACCESS_DENIED);
    if (!held || std::chrono::steady_clock::now() >= deadline) {
      return error;
    }
    std::this_thread::sleep_for(SharingRetryPause);
  }
}

HANDLE OpenWhenFree(const std::wstring& Path, DWORD Access, DWORD Share, DWORD Disposition) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const DWORD error = RetryWhileHeld([&] {
    handle = CreateFileW(Path.c_str(), Access, Share, nullptr, Disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    return handle == INVALID_HANDLE_VALUE ? GetLastError() : DWORD{0};
  });
  SetLastError(error);
  return handle;
}

// The file behind Path when Path is a symbolic link (or a chain of them) to an
// existing file; otherwise Path itself.
std::wstring FinalTarget(const std::wstring& Path) {
  const DWORD attributes = GetFileAttributesW(Path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return Path;
  }
  const HANDLE file =
      CreateFileW(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return Path;
  }
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= final.size()) {
    final.resize(length + 1);
    length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  CloseHandle(file);
  if (length == 0 || length >= final.size()) {
    return Path;
  }
  final.resize(length);
  if (final.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    return L"\\\\" + final.substr(8);
  }
  if (final.rfind(L"\\\\?\\", 0) == 0) {
    return final.substr(4);
  }
  return final;
}

// Path's short alias, or of its folder with its own name after it when the
// file does not exist yet; empty when the system has none.
std::wstring ShortAlias(const std::wstring& Path) {
  const auto shortOf = [](const std::wstring& Long) {
    const DWORD needed = GetShortPathNameW(Long.c_str(), nullptr, 0);
    if (needed == 0) {
      return std::wstring();
    }
    std::wstring alias(needed, L'\0');
    const DWORD length = GetShortPathNameW(Long.c_str(), alias.data(), needed);
    alias.resize(length < needed ? length : 0);
    return alias;
  };
  if (std::wstring alias = shortOf(Path); !alias.empty()) {
    return alias;
  }
  const std::wstring folder = FolderOf(Path);
  if (folder.empty()) {
    return {};
  }
  const std::wstring alias = shortOf(folder);
  return alias.empty() ? std::wstring() : alias + Path.substr(folder.size());
}

// The ANSI text of Path when the code page holds all of it.
std::optional<std::string> ExactlyAnsi(const std::wstring& Path) {
  const std::u16string path = Utf16(Path);
  std::string ansi = Utf16ToAnsi(path);
  if (AnsiToUtf16(ansi) != path) {
    return std::nullopt;
  }
  return ansi;
}

// Temporary names are the file's name + ".~" + pid + "-" + count + ".tmp",
// beside the file.
std::atomic<unsigned> TempCounter{0};

// The pid in one of our temporary names, or 0 when Entry is not one.
DWORD TemporaryOwner(std::wstring_view Entry, std::wstring_view Prefix) {
  constexpr std::wstring_view Suffix = L".tmp";
  if (Entry.size() <= Prefix.size() + Suffix.size() || Entry.substr(0, Prefix.size()) != Prefix ||
      Entry.substr(Entry.size() - Suffix.size()) != Suffix) {
    return 0;
  }
  // Digits and a dash only, so their ASCII form is exact.
  const std::wstring_view wideMiddle =
      Entry.substr(Prefix.size(), Entry.size() - Prefix.size() - Suffix.size());
  if (wideMiddle.find_first_not_of(L"0123456789-") != std::wstring_view::npos) {
    return 0;
  }
  const std::string middle(wideMiddle.begin(), wideMiddle.end());
  const char* const end = middle.data() + middle.size();
  DWORD pid = 0;
  const auto [pidEnd, pidError] = std::from_chars(middle.data(), end, pid);
  if (pidError != std::errc() || pid == 0 || pidEnd == end || *pidEnd != '-') {
    return 0;
  }
  unsigned count = 0;
  const auto [countEnd, countError] = std::from_chars(pidEnd + 1, end, count);
  return countError == std::errc() && countEnd == end ? pid : 0;
}

bool ProcessRuns(DWORD Pid) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, Pid);
  if (process == nullptr) {
    // No such process; any other refusal means there is one.
    return GetLastError() != ERROR_INVALID_PARAMETER;
  }
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
}

// Removes the temporary files of Path that processes which have ended left
// behind. A live writer holds its file open without sharing, so it cannot be
// deleted even when its pid was misread.
void RemoveStaleTemporaries(const std::wstring& Path) noexcept {
  const std::wstring folder = FolderOf(Path);
  const std::wstring prefix = Path.substr(folder.size()) + L".~";
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + prefix + L"*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
  do {
    const DWORD owner = TemporaryOwner(found.cFileName, prefix);
    if (owner != 0 && owner != GetCurrentProcessId() &&
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && !ProcessRuns(owner)) {
      DeleteFileW((folder + found.cFileName).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// What ReplaceFile carries over from the old file to the new: its
// attributes and its security (owner, group and access list, as far as we
// may set them). ReplaceFile itself is not used: it need not be atomic, and
// under emulation a kill inside it was seen to leave an empty file.
void KeepAttributesAndSecurity(const std::wstring& Old, const std::wstring& New,
                               DWORD OldAttributes) {
  constexpr DWORD Kept = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if ((OldAttributes & Kept) != 0) {
    SetFileAttributesW(New.c_str(), OldAttributes & Kept);
  }
  constexpr SECURITY_INFORMATION Parts =
      OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  GetFileSecurityW(Old.c_str(), Parts, nullptr, 0, &needed);
  if (needed == 0) {
    return;
  }
  std::string descriptor(needed, '\0');
  if (!GetFileSecurityW(Old.c_str(), Parts, descriptor.data(), needed, &needed)) {
    return;
  }
  // Giving the file to another owner takes a privilege; the access list does not.
  if (!SetFileSecurityW(New.c_str(), Parts, descriptor.data())) {
    SetFileSecurityW(New.c_str(), DACL_SECURITY_INFORMATION, descriptor.data());
  }
}

}  // namespace

std::string FullFilePath(const std::string& Path) {
  const std::wstring path = SystemPath(Path);
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) {
    return Path;
  }
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) {
    return Path;
  }
  full.resize(length);
  return AnsiFilePath(Utf16(full)).value_or(Path);
}

// Path and its short alias name the same folders one for one: each name is
// kept where the code page holds it, and only the others give way to their
// aliases.
std::wstring LongWherePossible(const std::wstring& Path, const std::wstring& Alias) {
  const auto split = [](const std::wstring& Text) {
    std::vector<std::wstring> names;
    std::size_t start = 0;
    while (true) {
      const std::size_t slash = Text.find(L'\\', start);
      names.push_back(Text.substr(start, slash - start));
      if (slash == std::wstring::npos) {
        return names;
      }
      start = slash + 1;
    }
  };
  const std::vector<std::wstring> names = split(Path);
  const std::vector<std::wstring> aliases = split(Alias);
  if (names.size() != aliases.size()) {
    return Alias;
  }
  std::wstring mixed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    mixed += (i == 0 ? L"" : L"\\") + (ExactlyAnsi(names[i]) ? names[i] : aliases[i]);
  }
  return mixed;
}

std::optional<std::string> AnsiFilePath(std::u16string_view Path) {
  const std::wstring path = Wide(Path);
  if (std::optional<std::string> exact = ExactlyAnsi(path)) {
    return exact;
  }
  const std::wstring alias = ShortAlias(path);
  return alias.empty() ? std::nullopt : ExactlyAnsi(LongWherePossible(path, alias));
}

InputFile::InputFile(const std::string& Path) {
  // Others may read it meanwhile, not write it; one writing it now is
  // waited for a moment.
  const HANDLE handle =
      OpenWhenFree(SystemPath(Path), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) {
    RaiseFileError(GetLastError());
  }
  FHandle = Stored(handle);
}

InputFile::~InputFile() {
  CloseHandle(Native(FHandle));
}

std::size_t InputFile::Read(void* Buffer, std::size_t Count) {
  return TransferAll(Native(FHandle), static_cast<char*>(Buffer), Count, ReadFile);
}

std::int64_t InputFile::Seek(std::int64_t Offset, FileSeek Origin) {
  return SeekHandle(Native(FHandle), Offset, Origin);
}

std::int64_t InputFile::Size() {
  return SizeOfHandle(Native(FHandle));
}

FileReplacement::FileReplacement(const std::string& Path)
    : FSystemPath(Utf16(FinalTarget(SystemPath(Path)))), FHandle(Stored(INVALID_HANDLE_VALUE)) {
  const std::wstring target = Wide(FSystemPath);
  FPath = ExactlyAnsi(target).value_or(Path);
  // Opening the target for writing, without creating or truncating it, fails
  // exactly where creating it anew would: a read-only file, a directory, a
  // file another program holds open for writing. Readers are let in, and
  // one that shares nothing is waited for a moment.
  // The attribute is checked by itself too: an emulated system running as
  // the superuser may let the open through.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    RaiseFileError(ERROR_ACCESS_DENIED);
  }
  const HANDLE check = OpenWhenFree(
      target, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
  if (check != INVALID_HANDLE_VALUE) {
    CloseHandle(check);
  } else if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    RaiseFileError(error);
  }

  RemoveStaleTemporaries(target);
  const std::wstring base = target + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (int attempt = 0;; ++attempt) {
    const std::wstring temporary = base + std::to_wstring(TempCounter++) + L".tmp";
    const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      FSystemTempPath = Utf16(temporary);
      FTempPath = ExactlyAnsi(temporary).value_or(std::string());
      FHandle = Stored(handle);
      FOpen = true;
      break;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS || attempt == 100) {
      RaiseFileError(error);
    }
  }
}

FileReplacement::~FileReplacement() {
  Discard();
}

void FileReplacement::Discard() noexcept {
  if (FOpen) {
    CloseHandle(Native(FHandle));
    DeleteFileW(Wide(FSystemTempPath).c_str());
    FOpen = false;
  }
}

std::size_t FileReplacement::Write(const void* Buffer, std::size_t Count) {
  if (!FOpen) {
    return 0;
  }
  return TransferAll(Native(FHandle), static_cast<const char*>(Buffer), Count, WriteFile);
}

std::int64_t FileReplacement::Seek(std::int64_t Offset, FileSeek Origin) {
  return SeekHandle(Native(FHandle), Offset, Origin);
}

std::int64_t FileReplacement::Size() {
  return SizeOfHandle(Native(FHandle));
}

void FileReplacement::Truncate(std::int64_t NewSize) {
  const std::int64_t pos = SeekHandle(Native(FHandle), 0, FileSeek::Current);
  SeekHandle(Native(FHandle), NewSize, FileSeek::Begin);
  const bool ok = SetEndOfFile(Native(FHandle));
  const DWORD error = GetLastError();
  SeekHandle(Native(FHandle), std::min(pos, NewSize), FileSeek::Begin);
  if (!ok) {
    RaiseFileError(error);
  }
}

FileReplacement::CommitResult FileReplacement::Commit(std::string& ErrorText) {
  if (!FOpen) {
    ErrorText = WindowsErrorText(ERROR_INVALID_HANDLE);
    return CommitResult::FlushFailed;
  }
  FOpen = false;
  const HANDLE handle = Native(FHandle);
  if (!FlushFileBuffers(handle)) {
    ErrorText = WindowsErrorText(GetLastError());
    CloseHandle(handle);
    DeleteFileW(Wide(FSystemTempPath).c_str());
    return CommitResult::FlushFailed;
  }
  CloseHandle(handle);
  const std::wstring target = Wide(FSystemPath);
  const std::wstring temporary = Wide(FSystemTempPath);
  if (const DWORD old = GetFileAttributesW(target.c_str());
      old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    KeepAttributesAndSecurity(target, temporary, old);
  }
  // A rename, so that the name always holds a whole file, old or new. While
  // another program has the old file open without sharing its deletion the
  // rename is refused (as a sharing violation or as access denied, the
  // write check above having passed): it is tried again for a moment.
  const DWORD error = RetryWhileHeld(
      [&] {
        return MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE
                   ? DWORD{0}
                   : GetLastError();
      },
      true);
  if (error != 0) {
    ErrorText = WindowsErrorText(error);
    DeleteFileW(temporary.c_str());
    return CommitResult::ReplaceFailed;
  }
  return CommitResult::Done;
}

}  // namespace zandel::platform
