// The lock on POSIX: flock on the lock file, which belongs to the open file
// and so also keeps out another FileLock of this process.

#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/codepage.h"
#include "platform/posix/system_error.h"

namespace zandel::platform {

namespace {

int OpenLockFile(const std::string& Path) {
  int fd = open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0 && errno == EACCES) {
    // A lock file another user made: flock needs no right to write it.
    fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) {
    throw FileError(SystemErrorText(errno));
  }
  return fd;
}

}  // namespace

FileLock::FileLock(const std::string& LockPath, std::chrono::milliseconds Wait)
    : FHandle(OpenLockFile(AnsiToSystem(LockPath))) {
  const int fd = static_cast<int>(FHandle);
  const auto deadline = std::chrono::steady_clock::now() + Wait;
  // Short naps first, as a save holds the lock for milliseconds.
  auto nap = std::chrono::milliseconds(1);
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) {
      continue;
    }
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      if (error == EWOULDBLOCK) {
        throw FileLockTimeout(SystemErrorText(error));
      }
      throw FileError(SystemErrorText(error));
    }
    std::this_thread::sleep_for(nap);
    nap = std::min(nap * 2, std::chrono::milliseconds(20));
  }
}

FileLock::~FileLock() {
  // Closing the last descriptor of the open file releases the lock.
  close(static_cast<int>(FHandle));
}

}  // namespace zandel::platform
