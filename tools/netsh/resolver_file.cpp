#include "tools/netsh/resolver_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/netsh/messages.h"
#include "tools/netsh/state_files.h"

namespace zandel::netsh {
namespace {

namespace fs = std::filesystem;

// Owns one descriptor and closes it when the scope ends, also when an exception passes through. It
// cannot be copied, since two owners would close the same descriptor twice.
class OpenFile {
 public:
  OpenFile(const std::string& Path, int Flags, mode_t Mode = 0644)
      : FDescriptor(open(Path.c_str(), Flags | O_CLOEXEC, Mode)) {
    if (FDescriptor < 0) {
      ThrowSystemError("Cannot open " + Path, errno);
    }
  }
  ~OpenFile() {
    if (FDescriptor >= 0) {
      close(FDescriptor);
    }
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Descriptor() const { return FDescriptor; }

 private:
  int FDescriptor;
};

// Reads from the current position to the end, so it expects a freshly opened descriptor. A read
// broken off by a signal is repeated.
std::string ReadAll(int Fd, const std::string& Path) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(Fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError("Cannot read " + Path, errno);
    }
    if (count == 0) {
      return text;
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

// Writes at absolute offsets, so the position ReadAll left at the end of the same descriptor does
// not matter.
void WriteAll(int Fd, const std::string& Text, const std::string& Path) {
  std::size_t written = 0;
  while (written < Text.size()) {
    const ssize_t count =
        pwrite(Fd, Text.data() + written, Text.size() - written, static_cast<off_t>(written));
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError("Cannot write " + Path, errno);
    }
    written += static_cast<std::size_t>(count);
  }
  // Cuts off what is left of a longer old text: 60 bytes written over 100 would leave 40 old ones
  // behind. The fsync puts the data on disk before a caller renames the file.
  if (ftruncate(Fd, static_cast<off_t>(Text.size())) != 0 || fsync(Fd) != 0) {
    ThrowSystemError("Cannot write " + Path, errno);
  }
}

// The file the path leads to, through every symbolic link, each relative
// link read from its own folder, as the kernel follows them; the path itself
// when it is no link. The end of the chain may be missing (a file not made
// yet), but its folder must be there: a file cannot be made in its place.
std::string Target(const std::string& Path) {
  fs::path current = Path;
  for (int hop = 0; hop < 40; ++hop) {
    const fs::path folder = current.has_parent_path() ? current.parent_path() : fs::path(".");
    char real[PATH_MAX];
    if (realpath(folder.c_str(), real) == nullptr) {
      if (errno == ENOENT || errno == ENOTDIR) {
        std::error_code ignored;
        throw NetshError(LinkIntoMissingFolderText(Path, fs::read_symlink(Path, ignored).string(),
                                                   folder.lexically_normal().string()));
      }
      ThrowSystemError("Cannot open " + folder.string(), errno);
    }
    const fs::path file = fs::path(real) / current.filename();
    struct stat info {};
    if (lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      return file.string();
    }
    std::error_code error;
    const fs::path next = fs::read_symlink(file, error);
    if (error) {
      ThrowSystemError("Cannot read the link " + file.string(), error.value());
    }
    current = next.is_absolute() ? next : file.parent_path() / next;
  }
  ThrowSystemError("Cannot follow " + Path, ELOOP);
}

// The inode flags that forbid every change, even root's (chattr +i, +a).
unsigned Flags(const std::string& File) {
  const int fd = open(File.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  unsigned flags = 0;
  if (fd >= 0) {
    int value = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &value) == 0) {
      flags = static_cast<unsigned>(value);
    }
    close(fd);
  }
  return flags;
}

// Why File (or its folder) cannot be written, in words; empty where the
// error says nothing more than the system's own text.
std::string WhyUnwritable(const std::string& File, int Errno) {
  if (Errno == EROFS) {
    return "it is on a file system mounted read-only";
  }
  if (Errno == EPERM || Errno == EACCES) {
    for (const std::string& which : {File, fs::path(File).parent_path().string()}) {
      const unsigned flags = Flags(which);
      const std::string what = which == File ? "it" : "its folder " + which;
      if ((flags & FS_IMMUTABLE_FL) != 0) {
        return what + " is marked immutable (chattr +i)";
      }
      if ((flags & FS_APPEND_FL) != 0) {
        return what + " may only be appended to (chattr +a)";
      }
    }
  }
  return std::strerror(Errno);
}

// As root, missing rights are not what stops the change: the text says what does.
[[noreturn]] void Unwritable(const std::string& Path, const std::string& File, int Errno) {
  if (geteuid() != 0 && (Errno == EPERM || Errno == EACCES)) {
    ThrowSystemError("Cannot write " + File, Errno);
  }
  throw NetshError(UnchangeableFileText(Path, File, WhyUnwritable(File, Errno)));
}

// Whether the file at Target can be written the way ChangeResolverFile
// writes it: in place for a mount point, else by a new file renamed over it.
void CheckWritable(const std::string& Path, const std::string& Target, bool InPlace) {
  if (!InPlace) {
    const std::string folder = fs::path(Target).parent_path().string();
    if (access(folder.c_str(), W_OK) != 0) {
      const int error = errno;
      Unwritable(Path, error == EROFS ? Target : folder, error);
    }
  }
  // Opened for writing, never truncated: immutable and append-only files
  // refuse it, as they refuse the rename over them.
  const int fd = open(Target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT || InPlace) {
      Unwritable(Path, Target, errno);
    }
    return;
  }
  close(fd);
}

// mountinfo escapes blanks, tabs, newlines and backslashes as octal.
std::string Unescaped(const std::string& Field) {
  std::string text;
  for (std::size_t i = 0; i < Field.size(); ++i) {
    // An escape is a backslash and three octal digits: "\040" is octal 40, which is 32, a blank.
    // Anything else is copied as it stands.
    if (Field[i] == '\\' && i + 3 < Field.size()) {
      const std::string digits = Field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        text += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    text += Field[i];
  }
  return text;
}

}  // namespace

bool IsMountPoint(const std::string& Path) {
  std::ifstream mounts("/proc/self/mountinfo");
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    // The fifth field is the mount point. It is compared as text, so Path has to be resolved
    // already. When mountinfo cannot be read the answer is false.
    if (fields >> id >> parent >> device >> root >> point && Unescaped(point) == Path) {
      return true;
    }
  }
  return false;
}

void CheckResolverFileWritable(const std::string& Path) {
  const std::string target = Target(Path);
  CheckWritable(Path, target, IsMountPoint(target));
}

void ChangeResolverFile(const std::string& Path,
                        const std::function<std::string(const std::string&)>& Change,
                        const std::function<void()>& Committed) {
  OpenFile lock(NewFileFor("resolver", ".lock").string(), O_RDWR | O_CREAT);
  if (flock(lock.Descriptor(), LOCK_EX) != 0) {
    ThrowSystemError("Cannot lock " + Path, errno);
  }
  const std::string target = Target(Path);
  const auto committed = [&] {
    if (Committed) {
      Committed();
    }
  };
  if (IsMountPoint(target)) {
    OpenFile file(target, O_RDONLY);
    const std::string text = ReadAll(file.Descriptor(), target);
    const std::string changed = Change(text);
    if (changed != text) {
      CheckWritable(Path, target, true);
      OpenFile writable(target, O_RDWR);
      WriteAll(writable.Descriptor(), changed, target);
    }
    committed();
    return;
  }
  std::string text;
  mode_t mode = 0644;
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    OpenFile file(target, O_RDONLY);
    text = ReadAll(file.Descriptor(), target);
    mode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    ThrowSystemError("Cannot open " + target, errno);
  }
  const std::string changed = Change(text);
  if (changed == text) {
    committed();
    return;
  }
  CheckWritable(Path, target, false);
  const fs::path final = target;
  const std::string temporary = (final.parent_path() / ("." + final.filename().string() +
                                                        ".netsh-" + std::to_string(getpid())))
                                    .string();
  try {
    OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC, mode);
    fchmod(file.Descriptor(), mode);
    WriteAll(file.Descriptor(), changed, temporary);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Unwritable(Path, target, error);
  }
  committed();
}

}  // namespace zandel::netsh
