#include "tools/netsh/link_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "tools/netsh/messages.h"
#include "tools/netsh/state_files.h"

namespace zandel::netsh {

LinkLock::LinkLock(const std::string& Interface) {
  const std::string path = NewFileFor(Interface, ".lock", "locks").string();
  FDescriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (FDescriptor < 0) {
    ThrowSystemError("Cannot open " + path, errno);
  }
  using namespace std::chrono_literals;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(LinkLockWaitSeconds);
  while (flock(FDescriptor, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      close(FDescriptor);
      ThrowSystemError("Cannot lock " + path, error);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      close(FDescriptor);
      throw NetshError(ConnectionBusyText(Interface, LinkLockWaitSeconds));
    }
    std::this_thread::sleep_for(20ms);
  }
}

LinkLock::~LinkLock() {
  close(FDescriptor);
}

}  // namespace zandel::netsh
