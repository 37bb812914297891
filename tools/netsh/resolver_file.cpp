/*
 * Rewrites a resolver file through a callback that maps the old text to the new.
 * ChangeResolverFile takes a lock, follows links to the real file, reads it and calls the
 * callback, and writes when the text differs. IsMountPoint decides between writing in place and
 * renaming a finished temporary file over the target. The lock is held over the whole read, change
 * and write, so two runs cannot lose each other's change.
 */
#include "tools/netsh/resolver_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// The file the path leads to, through every symbolic link; the path itself
// when the link leads nowhere yet.
std::string Target(const std::string& Path) {
  std::error_code error;
  const fs::path target = fs::weakly_canonical(Path, error);
  return error ? Path : target.string();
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

void ChangeResolverFile(const std::string& Path,
                        const std::function<std::string(const std::string&)>& Change) {
  // The lock sits on a file of its own, because the rename below puts a new inode in the resolver
  // file's place and a lock on the old one would no longer keep others out. Closing the descriptor
  // at the end of the function releases it.
  OpenFile lock(NewFileFor("resolver", ".lock").string(), O_RDWR | O_CREAT);
  if (flock(lock.Descriptor(), LOCK_EX) != 0) {
    ThrowSystemError("Cannot lock " + Path, errno);
  }
  // Renaming over the path itself would replace a symbolic link with a plain file.
  const std::string target = Target(Path);
  if (IsMountPoint(target)) {
    OpenFile file(target, O_RDWR | O_CREAT);
    const std::string text = ReadAll(file.Descriptor(), target);
    const std::string changed = Change(text);
    if (changed != text) {
      WriteAll(file.Descriptor(), changed, target);
    }
    return;
  }
  std::string text;
  mode_t mode = 0644;
  struct stat info {};
  // A file that does not exist yet counts as empty text with mode 0644.
  if (stat(target.c_str(), &info) == 0) {
    OpenFile file(target, O_RDONLY);
    text = ReadAll(file.Descriptor(), target);
    mode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    ThrowSystemError("Cannot open " + target, errno);
  }
  const std::string changed = Change(text);
  if (changed == text) {
    return;
  }
  const fs::path final = target;
  // The temporary file lies in the target's folder because rename cannot cross file systems. For
  // /etc/resolv.conf and process 1234 it is /etc/.resolv.conf.netsh-1234.
  const std::string temporary = (final.parent_path() / ("." + final.filename().string() +
                                                        ".netsh-" + std::to_string(getpid())))
                                    .string();
  try {
    OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC, mode);
    // open takes the umask off the mode: 0664 under umask 022 would become 0644. This restores the
    // old file's exact bits.
    fchmod(file.Descriptor(), mode);
    WriteAll(file.Descriptor(), changed, temporary);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    // Saved first, since unlink may overwrite errno.
    const int error = errno;
    unlink(temporary.c_str());
    ThrowSystemError("Cannot replace " + target, error);
  }
}

}  // namespace zandel::netsh
