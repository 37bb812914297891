#include "platform/memory_prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>
#include <thread>

namespace zandel::platform {

struct MemoryPrefault::Work {
  std::thread Thread;
};

MemoryPrefault::MemoryPrefault(void* Start, std::size_t Bytes) {
  // Only whole pages inside the range: a page it shares with other memory is
  // faulted by its own writes.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto address = reinterpret_cast<std::uintptr_t>(Start);
  const std::uintptr_t head = (page - address % page) % page;
  const std::uintptr_t tail = (address + Bytes) % page;
  if (Bytes < head + tail + page) {
    return;
  }
  char* const first = static_cast<char*>(Start) + head;
  const std::size_t length = Bytes - head - tail;
  try {
    // Populating writes nothing: a page the caller has written already keeps
    // its bytes, so the caller needs no ordering with the thread. Kernels
    // before 5.14 refuse the request, which leaves the faults to the writes.
    FWork = std::make_unique<Work>(Work{std::thread(
        [first, length] { static_cast<void>(madvise(first, length, MADV_POPULATE_WRITE)); })});
  } catch (const std::system_error&) {
    // No thread to spare: the writes fault the pages themselves.
  }
}

MemoryPrefault::~MemoryPrefault() {
  if (FWork) {
    FWork->Thread.join();
  }
}

}  // namespace zandel::platform
