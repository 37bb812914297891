#include "platform/file_replace.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/win32/system_error.h"

namespace zandel::platform {

namespace {

[[noreturn]] void RaiseFileError(DWORD Code) {
  throw FileError(WindowsErrorText(Code));
}

HANDLE Native(std::intptr_t Handle) {
  return reinterpret_cast<HANDLE>(Handle);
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

std::atomic<unsigned> TempCounter{0};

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
    : FPath(Path), FHandle(Stored(INVALID_HANDLE_VALUE)) {
  // Opening the target for writing, without creating or truncating it, fails
  // exactly where creating it anew would: a read-only file, a directory, a
  // file another program holds open.
  // The attribute is checked by itself too: an emulated system running as
  // the superuser may let the open through.
  const DWORD attributes = GetFileAttributesA(Path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    RaiseFileError(ERROR_ACCESS_DENIED);
  }
  const HANDLE target = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (target != INVALID_HANDLE_VALUE) {
    CloseHandle(target);
  } else if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    RaiseFileError(error);
  }

  const std::string base = Path + ".~" + std::to_string(GetCurrentProcessId()) + "-";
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
  if (!MoveFileExA(FTempPath.c_str(), FPath.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ErrorText = WindowsErrorText(GetLastError());
    DeleteFileA(FTempPath.c_str());
    return CommitResult::ReplaceFailed;
  }
  return CommitResult::Done;
}

}  // namespace zandel::platform
