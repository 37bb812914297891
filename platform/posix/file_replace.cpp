#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/posix/system_error.h"

namespace zandel::platform {

namespace {

[[noreturn]] void RaiseFileError(int ErrorNumber) {
  throw FileError(SystemErrorText(ErrorNumber));
}

int Fd(std::intptr_t Handle) {
  return static_cast<int>(Handle);
}

int Whence(FileSeek Origin) {
  switch (Origin) {
    case FileSeek::Current:
      return SEEK_CUR;
    case FileSeek::End:
      return SEEK_END;
    default:
      return SEEK_SET;
  }
}

// A position before the start is clamped to it, as the byte streams expect.
std::int64_t SeekFd(int Fd, std::int64_t Offset, FileSeek Origin) {
  const off_t pos = lseek(Fd, static_cast<off_t>(Offset), Whence(Origin));
  return pos < 0 ? lseek(Fd, 0, SEEK_SET) : pos;
}

std::int64_t SizeOfFd(int Fd) {
  struct stat st {};
  return fstat(Fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

// Moves bytes until Count are done, the file ends or a call fails; a call
// cut short by a signal is made again.
template <class Byte, class Call>
std::size_t TransferAll(int Fd, Byte* Data, std::size_t Count, Call Io) {
  std::size_t done = 0;
  while (done < Count) {
    const ssize_t n = Io(Fd, Data + done, Count - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::string DirectoryOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : Path.substr(0, slash);
}

std::atomic<unsigned> TempCounter{0};

}  // namespace

std::string FullFilePath(const std::string& Path) {
  std::error_code error;
  // The current folder comes from the system in its character set.
  const auto full = std::filesystem::absolute(AnsiToSystem(Path), error);
  return error ? Path : SystemToAnsi(full.lexically_normal().string());
}

InputFile::InputFile(const std::string& Path) {
  const int fd = open(AnsiToSystem(Path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    RaiseFileError(errno);
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    close(fd);
    RaiseFileError(error);
  }
  FHandle = fd;
}

InputFile::~InputFile() {
  close(Fd(FHandle));
}

std::size_t InputFile::Read(void* Buffer, std::size_t Count) {
  return TransferAll(Fd(FHandle), static_cast<char*>(Buffer), Count, read);
}

std::int64_t InputFile::Seek(std::int64_t Offset, FileSeek Origin) {
  return SeekFd(Fd(FHandle), Offset, Origin);
}

std::int64_t InputFile::Size() {
  return SizeOfFd(Fd(FHandle));
}

FileReplacement::FileReplacement(const std::string& AnsiPath)
    : FPath(AnsiToSystem(AnsiPath)), FHandle(-1) {
  const std::string& path = FPath;
  // Opening the target for writing, without creating or truncating it, fails
  // exactly where creating it anew would: a directory, no right to write it.
  // A file without any write bit counts as read-only even for the superuser.
  mode_t mode = 0666;
  bool keepMode = false;
  const int target = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (target >= 0) {
    struct stat st {};
    const bool readOnly =
        fstat(target, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
    mode = st.st_mode & 07777;
    keepMode = true;
    close(target);
    if (readOnly) {
      RaiseFileError(EACCES);
    }
  } else if (errno != ENOENT) {
    RaiseFileError(errno);
  }

  const std::string base =
      DirectoryOf(path) + "/." + std::filesystem::path(path).filename().string() + ".";
  for (int attempt = 0;; ++attempt) {
    FTempPath = base + std::to_string(getpid()) + "-" + std::to_string(TempCounter++) + ".tmp";
    const int fd = open(FTempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      FHandle = fd;
      FOpen = true;
      break;
    }
    if (errno != EEXIST || attempt == 100) {
      RaiseFileError(errno);
    }
  }
  // The replacement keeps the permissions the old file had.
  if (keepMode) {
    fchmod(Fd(FHandle), mode);
  }
}

FileReplacement::~FileReplacement() {
  Discard();
}

void FileReplacement::Discard() noexcept {
  if (FOpen) {
    close(Fd(FHandle));
    unlink(FTempPath.c_str());
    FOpen = false;
  }
}

std::size_t FileReplacement::Write(const void* Buffer, std::size_t Count) {
  if (!FOpen) {
    return 0;
  }
  return TransferAll(Fd(FHandle), static_cast<const char*>(Buffer), Count, write);
}

std::int64_t FileReplacement::Seek(std::int64_t Offset, FileSeek Origin) {
  return SeekFd(Fd(FHandle), Offset, Origin);
}

std::int64_t FileReplacement::Size() {
  return SizeOfFd(Fd(FHandle));
}

void FileReplacement::Truncate(std::int64_t NewSize) {
  if (ftruncate(Fd(FHandle), static_cast<off_t>(NewSize)) != 0) {
    RaiseFileError(errno);
  }
  if (lseek(Fd(FHandle), 0, SEEK_CUR) > NewSize) {
    lseek(Fd(FHandle), static_cast<off_t>(NewSize), SEEK_SET);
  }
}

FileReplacement::CommitResult FileReplacement::Commit(std::string& ErrorText) {
  if (!FOpen) {
    ErrorText = SystemErrorText(EBADF);
    return CommitResult::FlushFailed;
  }
  const int fd = Fd(FHandle);
  FOpen = false;
  if (fsync(fd) != 0) {
    ErrorText = SystemErrorText(errno);
    close(fd);
    unlink(FTempPath.c_str());
    return CommitResult::FlushFailed;
  }
  if (close(fd) != 0) {
    ErrorText = SystemErrorText(errno);
    unlink(FTempPath.c_str());
    return CommitResult::FlushFailed;
  }
  if (rename(FTempPath.c_str(), FPath.c_str()) != 0) {
    ErrorText = SystemErrorText(errno);
    unlink(FTempPath.c_str());
    return CommitResult::ReplaceFailed;
  }
  // The rename itself must reach the disk, or a crash could bring the old name back.
  const int dir = open(DirectoryOf(FPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return CommitResult::Done;
}

}  // namespace zandel::platform
