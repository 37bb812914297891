#pragma once
// An advisory lock that programs sharing a file take around their whole
// read-change-write of it: an exclusive lock on a lock file of its own beside
// the shared file, which stays there for the next taker. Only programs that
// take it are held off. The lock goes with the object, or with the process
// when it dies. Paths are ANSI text. An object is used by one thread.

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/file_replace.h"

namespace zandel::platform {

// Another process held the lock for the whole of the wait.
class FileLockTimeout : public FileError {
 public:
  using FileError::FileError;
};

class FileLock {
 public:
  // Opens (creating it when missing) LockPath and waits up to Wait for the
  // lock. Raises FileError when the lock file cannot be opened, and
  // FileLockTimeout when the wait ends without the lock.
  FileLock(const std::string& LockPath, std::chrono::milliseconds Wait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  std::intptr_t FHandle;
};

}  // namespace zandel::platform
