#include "tools/netsh/resolver_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "tools/netlink/resolv_conf.h"
#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

class OpenFile {
 public:
  explicit OpenFile(const std::string& Path)
      : FDescriptor(open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (FDescriptor < 0) {
      ThrowSystemError("Cannot open " + Path, errno);
    }
  }
  ~OpenFile() { close(FDescriptor); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Descriptor() const { return FDescriptor; }

 private:
  int FDescriptor;
};

}  // namespace

void ChangeNameServers(const std::string& Path,
                       const std::function<ServerList(ServerList)>& Change) {
  OpenFile file(Path);
  const int fd = file.Descriptor();
  if (flock(fd, LOCK_EX) != 0) {
    ThrowSystemError("Cannot lock " + Path, errno);
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError("Cannot read " + Path, errno);
    }
    if (count == 0) {
      break;
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
  const std::string changed = netlink::WithNameServers(text, Change(netlink::NameServers(text)));
  if (changed == text) {
    return;
  }
  std::size_t written = 0;
  while (written < changed.size()) {
    const ssize_t count =
        pwrite(fd, changed.data() + written, changed.size() - written, static_cast<off_t>(written));
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError("Cannot write " + Path, errno);
    }
    written += static_cast<std::size_t>(count);
  }
  if (ftruncate(fd, static_cast<off_t>(changed.size())) != 0) {
    ThrowSystemError("Cannot write " + Path, errno);
  }
}

}  // namespace zandel::netsh
