#include "platform/file_witness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>
#include <utility>

#include "platform/codepage.h"

namespace zandel::platform {

namespace {

std::int64_t Nanoseconds(const timespec& Time) {
  return static_cast<std::int64_t>(Time.tv_sec) * 1000000000 + Time.tv_nsec;
}

// Where the witnessed file was replaced meanwhile, the witness holds its
// last reference, and the system frees the file's pages and blocks when that
// goes: about a millisecond for each 12 MB, which the caller (a Save click)
// need not wait for, so a thread of its own closes a large one.
void Release(int Fd) {
  constexpr off_t LargeFile = off_t{1} << 20;
  struct stat st {};
  if (fstat(Fd, &st) == 0 && st.st_nlink == 0 && st.st_size >= LargeFile) {
    try {
      std::thread([Fd] { close(Fd); }).detach();
      return;
    } catch (const std::system_error&) {
      // No thread to be had: closed here.
    }
  }
  close(Fd);
}

}  // namespace

FileWitness::FileWitness(const std::string& Path) {
  // Not blocking: a FIFO of that name must not hold the program up.
  const int fd = open(AnsiToSystem(Path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  struct stat st {};
  // A file system that numbers no inodes gives nothing to tell files apart by.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino == 0) {
    close(fd);
    return;
  }
  FHandle = fd;
  FState = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim),
            Nanoseconds(st.st_ctim)};
}

FileWitness::~FileWitness() {
  if (FHandle >= 0) {
    Release(static_cast<int>(FHandle));
  }
}

FileWitness::FileWitness(FileWitness&& Other) noexcept
    : FHandle(std::exchange(Other.FHandle, -1)), FState(Other.FState) {}

FileWitness& FileWitness::operator=(FileWitness&& Other) noexcept {
  if (this != &Other) {
    if (FHandle >= 0) {
      Release(static_cast<int>(FHandle));
    }
    FHandle = std::exchange(Other.FHandle, -1);
    FState = Other.FState;
  }
  return *this;
}

bool FileWitness::Unchanged(const std::string& Path) const {
  if (FHandle < 0) {
    return false;
  }
  struct stat st {};
  if (stat(AnsiToSystem(Path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return false;
  }
  const TState now{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim),
                   Nanoseconds(st.st_ctim)};
  return now == FState;
}

}  // namespace zandel::platform
