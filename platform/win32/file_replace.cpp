#include "platform/file_replace.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <string>
#include <string_view>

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

// Path up to and including its last separator; empty for a bare name.
std::string FolderOf(const std::string& Path) {
  const auto slash = Path.find_last_of("\\/:");
  return slash == std::string::npos ? std::string() : Path.substr(0, slash + 1);
}

// The file behind Path when Path is a symbolic link (or a chain of them) to an
// existing file; otherwise Path itself.
std::string FinalTarget(const std::string& Path) {
  const DWORD attributes = GetFileAttributesA(Path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return Path;
  }
  const HANDLE file =
      CreateFileA(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return Path;
  }
  std::string final(MAX_PATH, '\0');
  DWORD length = GetFinalPathNameByHandleA(file, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= final.size()) {
    final.resize(length + 1);
    length = GetFinalPathNameByHandleA(file, final.data(), static_cast<DWORD>(final.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  CloseHandle(file);
  if (length == 0 || length >= final.size()) {
    return Path;
  }
  final.resize(length);
  if (final.rfind("\\\\?\\UNC\\", 0) == 0) {
    return "\\\\" + final.substr(8);
  }
  if (final.rfind("\\\\?\\", 0) == 0) {
    return final.substr(4);
  }
  return final;
}

// Temporary names are the file's name + ".~" + pid + "-" + count + ".tmp",
// beside the file.
std::atomic<unsigned> TempCounter{0};

// The pid in one of our temporary names, or 0 when Entry is not one.
DWORD TemporaryOwner(std::string_view Entry, std::string_view Prefix) {
  constexpr std::string_view Suffix = ".tmp";
  if (Entry.size() <= Prefix.size() + Suffix.size() || Entry.substr(0, Prefix.size()) != Prefix ||
      Entry.substr(Entry.size() - Suffix.size()) != Suffix) {
    return 0;
  }
  const std::string_view middle =
      Entry.substr(Prefix.size(), Entry.size() - Prefix.size() - Suffix.size());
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
void RemoveStaleTemporaries(const std::string& Path) noexcept {
  const std::string folder = FolderOf(Path);
  const std::string prefix = Path.substr(folder.size()) + ".~";
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + prefix + "*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
  do {
    const DWORD owner = TemporaryOwner(found.cFileName, prefix);
    if (owner != 0 && owner != GetCurrentProcessId() &&
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && !ProcessRuns(owner)) {
      DeleteFileA((folder + found.cFileName).c_str());
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// What ReplaceFile carries over from the old file to the new: its
// attributes and its security (owner, group and access list, as far as we
// may set them). ReplaceFile itself is not used: it need not be atomic, and
// under emulation a kill inside it was seen to leave an empty file.
void KeepAttributesAndSecurity(const std::string& Old, const std::string& New,
                               DWORD OldAttributes) {
  constexpr DWORD Kept = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if ((OldAttributes & Kept) != 0) {
    SetFileAttributesA(New.c_str(), OldAttributes & Kept);
  }
  constexpr SECURITY_INFORMATION Parts =
      OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  GetFileSecurityA(Old.c_str(), Parts, nullptr, 0, &needed);
  if (needed == 0) {
    return;
  }
  std::string descriptor(needed, '\0');
  if (!GetFileSecurityA(Old.c_str(), Parts, descriptor.data(), needed, &needed)) {
    return;
  }
  // Giving the file to another owner takes a privilege; the access list does not.
  if (!SetFileSecurityA(New.c_str(), Parts, descriptor.data())) {
    SetFileSecurityA(New.c_str(), DACL_SECURITY_INFORMATION, descriptor.data());
  }
}

}  // namespace

std::string FullFilePath(const std::string& Path) {
  const DWORD needed = GetFullPathNameA(Path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) {
    return Path;
  }
  std::string full(needed, '\0');
  const DWORD length = GetFullPathNameA(Path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) {
    return Path;
  }
  full.resize(length);
  return full;
}

InputFile::InputFile(const std::string& Path) {
  const HANDLE handle = CreateFileA(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
    : FPath(FinalTarget(Path)), FHandle(Stored(INVALID_HANDLE_VALUE)) {
  // Opening the target for writing, without creating or truncating it, fails
  // exactly where creating it anew would: a read-only file, a directory, a
  // file another program holds open.
  // The attribute is checked by itself too: an emulated system running as
  // the superuser may let the open through.
  const DWORD attributes = GetFileAttributesA(FPath.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    RaiseFileError(ERROR_ACCESS_DENIED);
  }
  const HANDLE target = CreateFileA(FPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (target != INVALID_HANDLE_VALUE) {
    CloseHandle(target);
  } else if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    RaiseFileError(error);
  }

  RemoveStaleTemporaries(FPath);
  const std::string base = FPath + ".~" + std::to_string(GetCurrentProcessId()) + "-";
  for (int attempt = 0;; ++attempt) {
    FTempPath = base + std::to_string(TempCounter++) + ".tmp";
    const HANDLE handle = CreateFileA(FTempPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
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
    DeleteFileA(FTempPath.c_str());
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
    DeleteFileA(FTempPath.c_str());
    return CommitResult::FlushFailed;
  }
  CloseHandle(handle);
  if (const DWORD old = GetFileAttributesA(FPath.c_str());
      old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    KeepAttributesAndSecurity(FPath, FTempPath, old);
  }
  // A rename, so that the name always holds a whole file, old or new.
  if (!MoveFileExA(FTempPath.c_str(), FPath.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ErrorText = WindowsErrorText(GetLastError());
    DeleteFileA(FTempPath.c_str());
    return CommitResult::ReplaceFailed;
  }
  return CommitResult::Done;
}

}  // namespace zandel::platform
