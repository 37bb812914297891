#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/codepage.h"
#include "platform/posix/file_replace_calls.h"
#include "platform/posix/system_error.h"

namespace zandel::platform {

FileReplaceCalls ReplaceCalls{
    fsync,
    [](const char* Dir, int Flags, mode_t Mode) { return open(Dir, Flags, Mode); },
    linkat,
    rename,
};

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

std::string FileNameOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// Whether a link the save follows is one the kernel's protected-links rule
// lets a process follow: in a sticky folder everyone may write to (/tmp), a
// link is followed only by its owner or where it belongs to the folder's
// owner. Anyone may plant a link there, so a program run as root would
// otherwise replace whatever file the planter names. The save follows
// links itself, past the kernel's own check, and so makes it here, whether
// or not the system has the rule switched on.
void CheckLinkMayBeFollowed(const std::string& Link, const struct stat& LinkInfo) {
  struct stat folder {};
  if (stat(DirectoryOf(Link).c_str(), &folder) != 0) {
    return;  // the open that follows reports what is there
  }
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (shared && LinkInfo.st_uid != geteuid() && LinkInfo.st_uid != folder.st_uid) {
    throw FileError(SystemToAnsi(Link) +
                    " is a symbolic link that another user placed in a folder everyone may "
                    "write to; it is not followed");
  }
}

// The file a save through Path replaces: the end of the chain of symbolic
// links Path starts, each relative target taken from its link's folder. A
// missing end is a file still to be made.
std::string FinalTarget(const std::string& Path) {
  std::string current = Path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      return current;
    }
    CheckLinkMayBeFollowed(current, st);
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
      // Changed under us; let the open below report what is there.
      return current;
    }
    target.resize(static_cast<std::size_t>(length));
    if (target.front() != '/') {
      target.insert(0, DirectoryOf(current) + "/");
    }
    current = std::move(target);
  }
  RaiseFileError(ELOOP);
}

// Temporary names are "." + the file's name + "." + pid + "-" + count + ".tmp",
// beside the file.
std::string TemporaryPrefix(const std::string& Name) {
  return "." + Name + ".";
}

std::atomic<unsigned> TempCounter{0};

std::string NextTemporaryPath(const std::string& Path) {
  return DirectoryOf(Path) + "/" + TemporaryPrefix(FileNameOf(Path)) + std::to_string(getpid()) +
         "-" + std::to_string(TempCounter++) + ".tmp";
}

// The pid in one of our temporary names, or 0 when Entry is not one.
pid_t TemporaryOwner(std::string_view Entry, std::string_view Prefix) {
  constexpr std::string_view Suffix = ".tmp";
  if (!Entry.starts_with(Prefix) || !Entry.ends_with(Suffix)) {
    return 0;
  }
  const std::string_view middle =
      Entry.substr(Prefix.size(), Entry.size() - Prefix.size() - Suffix.size());
  pid_t pid = 0;
  const auto [pidEnd, pidError] =
      std::from_chars(middle.data(), middle.data() + middle.size(), pid);
  if (pidError != std::errc() || pid <= 0 || pidEnd == middle.data() + middle.size() ||
      *pidEnd != '-') {
    return 0;
  }
  unsigned count = 0;
  const char* const end = middle.data() + middle.size();
  const auto [countEnd, countError] = std::from_chars(pidEnd + 1, end, count);
  return countError == std::errc() && countEnd == end ? pid : 0;
}

// Removes the temporary files of Path that processes which have ended left
// behind (killed between naming the new file and renaming it, or where the
// system has no unnamed files). A live writer holds a lock on its file, which
// also guards against a pid that means another process here (a container).
void RemoveStaleTemporaries(const std::string& Path) noexcept {
  DIR* const dir = opendir(DirectoryOf(Path).c_str());
  if (dir == nullptr) {
    return;
  }
  const std::string prefix = TemporaryPrefix(FileNameOf(Path));
  while (const dirent* entry = readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, prefix);
    if (owner == 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) {
      continue;
    }
    const int fd =
        openat(dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlinkat(dirfd(dir), entry->d_name, 0);
    }
    close(fd);
  }
  closedir(dir);
}

// A file in Dir with no name yet, or -1 with errno EOPNOTSUPP where the
// system or the file system has none.
int OpenUnnamedFile(const std::string& Dir) {
#ifdef O_TMPFILE
  const int fd = ReplaceCalls.OpenUnnamed(Dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EISDIR || errno == EINVAL)) {
    errno = EOPNOTSUPP;
  }
  return fd;
#else
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// Gives the unnamed file Fd the name Path, which must be free. Without the
// right to link by descriptor the link goes through /proc.
bool NameUnnamedFile(int Fd, const std::string& Path) {
#ifdef AT_EMPTY_PATH
  if (ReplaceCalls.Linkat(Fd, "", AT_FDCWD, Path.c_str(), AT_EMPTY_PATH) == 0) {
    return true;
  }
  if (errno == EEXIST) {
    return false;
  }
#endif
  const std::string self = "/proc/self/fd/" + std::to_string(Fd);
  const int linked =
      ReplaceCalls.Linkat(AT_FDCWD, self.c_str(), AT_FDCWD, Path.c_str(), AT_SYMLINK_FOLLOW);
  return linked == 0;
}

// The old file's owner and group, where we may give them away (the
// superuser, or a group of our own), and its permissions.
void KeepOwnerAndMode(int Fd, const struct stat& Old) {
  if (fchown(Fd, Old.st_uid, Old.st_gid) != 0 &&
      fchown(Fd, static_cast<uid_t>(-1), Old.st_gid) != 0) {
    // The new file stays ours; its permissions below still follow the old.
  }
  // After the owner: a change of owner clears the set-id bits.
  fchmod(Fd, Old.st_mode & 07777);
}

}  // namespace

std::string FullFilePath(const std::string& Path) {
  std::error_code error;
  // The current folder comes from the system in its character set.
  const auto full = std::filesystem::absolute(AnsiToSystem(Path), error);
  return error ? Path : SystemToAnsi(full.lexically_normal().string());
}

// No short aliases here: the path as ANSI text, when the code page holds it.
std::optional<std::string> AnsiFilePath(std::u16string_view Path) {
  std::string ansi = Utf16ToAnsi(Path);
  if (AnsiToUtf16(ansi) != Path) {
    return std::nullopt;
  }
  return ansi;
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

FileReplacement::FileReplacement(const std::string& Path)
    : FPath(FinalTarget(AnsiToSystem(Path))), FHandle(-1) {
  // Opening the target for writing, without creating or truncating it, fails
  // exactly where creating it anew would: a directory, no right to write it.
  // A file without any write bit counts as read-only even for the superuser.
  struct stat old {};
  bool exists = false;
  const int target = open(FPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (target >= 0) {
    exists = fstat(target, &old) == 0;
    close(target);
    if (exists && S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0) {
      RaiseFileError(EACCES);
    }
  } else if (errno != ENOENT) {
    RaiseFileError(errno);
  }

  RemoveStaleTemporaries(FPath);
  int fd = OpenUnnamedFile(DirectoryOf(FPath));
  if (fd < 0 && errno != EOPNOTSUPP) {
    RaiseFileError(errno);
  }
  for (int attempt = 0; fd < 0; ++attempt) {
    FTempPath = NextTemporaryPath(FPath);
    fd = open(FTempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 100)) {
      const int error = errno;
      FTempPath.clear();
      RaiseFileError(error);
    }
  }
  FHandle = fd;
  FOpen = true;
  // Held until the file has its final name: while it has a temporary one, the
  // lock tells other processes it is not litter.
  flock(fd, LOCK_EX);
  if (exists) {
    KeepOwnerAndMode(fd, old);
  }
}

FileReplacement::~FileReplacement() {
  Discard();
}

void FileReplacement::Discard() noexcept {
  if (FOpen) {
    close(Fd(FHandle));
    if (!FTempPath.empty()) {
      unlink(FTempPath.c_str());
    }
    FOpen = false;
  }
}

std::size_t FileReplacement::Write(const void* Buffer, std::size_t Count) {
  if (!FOpen) {
    return 0;
  }
  const std::size_t written =
      TransferAll(Fd(FHandle), static_cast<const char*>(Buffer), Count, write);
#ifdef SYNC_FILE_RANGE_WRITE
  // A large file starts going to the disk while the rest is still being
  // made, so that the flush in Commit waits only for its last part. Only a
  // request: where the system cannot, Commit's flush does it all.
  constexpr std::size_t WriteOutEvery = 1 << 22;
  FNotYetWrittenOut += written;
  if (FNotYetWrittenOut >= WriteOutEvery) {
    FNotYetWrittenOut = 0;
    sync_file_range(Fd(FHandle), 0, 0, SYNC_FILE_RANGE_WRITE);
  }
#endif
  return written;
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
  if (ReplaceCalls.Fsync(fd) != 0) {
    ErrorText = SystemErrorText(errno);
    Discard();
    return CommitResult::FlushFailed;
  }
  // An unnamed file takes the target's name at once when it is free, else a
  // temporary name that the rename below replaces the target with.
  bool named = false;
  if (FTempPath.empty()) {
    named = NameUnnamedFile(fd, FPath);
    if (!named && errno != EEXIST) {
      ErrorText = SystemErrorText(errno);
      Discard();
      return CommitResult::ReplaceFailed;
    }
    for (int attempt = 0; !named && FTempPath.empty(); ++attempt) {
      FTempPath = NextTemporaryPath(FPath);
      if (!NameUnnamedFile(fd, FTempPath)) {
        const int error = errno;
        FTempPath.clear();
        if (error != EEXIST || attempt == 100) {
          ErrorText = SystemErrorText(error);
          Discard();
          return CommitResult::ReplaceFailed;
        }
      }
    }
  }
  if (!named && ReplaceCalls.Rename(FTempPath.c_str(), FPath.c_str()) != 0) {
    ErrorText = SystemErrorText(errno);
    Discard();
    return CommitResult::ReplaceFailed;
  }
  FOpen = false;
  // The data is on disk already; closing releases the lock.
  close(fd);
  // The new name itself must reach the disk, or a crash could bring the old one back.
  const int dir = open(DirectoryOf(FPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return CommitResult::Done;
}

}  // namespace zandel::platform
