#include "platform/memory_prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>

namespace zandel::platform {

namespace {

// One request at a time holds the process's memory map for reading; in
// steps this small, an allocation that must change the map waits at most
// one step.
constexpr std::size_t StepBytes = std::size_t{256} << 10;

}  // namespace

struct MemoryPrefault::Work {
  std::atomic<bool> Stop{false};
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
    FWork = std::make_unique<Work>();
    Work& work = *FWork;
    work.Thread = std::thread([&work, first, length] {
      for (std::size_t done = 0; done < length && !work.Stop.load(std::memory_order_relaxed);
           done += StepBytes) {
        if (madvise(first + done, std::min(StepBytes, length - done), MADV_POPULATE_WRITE) != 0) {
          return;
        }
      }
    });
  } catch (const std::system_error&) {
    // No thread to spare: the writes fault the pages themselves.
  }
}

MemoryPrefault::~MemoryPrefault() {
  if (FWork && FWork->Thread.joinable()) {
    // What is not backed yet is left to the writes.
    FWork->Stop.store(true, std::memory_order_relaxed);
    FWork->Thread.join();
  }
}

}  // namespace zandel::platform
