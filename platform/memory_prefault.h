#pragma once
// Asks the system to back a range of fresh memory with pages, on a thread of
// its own, while the caller goes on filling the range from its start: the
// first touch of a page then costs the caller little. Only a speed-up, which
// never changes what the range holds; where the system has no such request,
// nothing happens. The range must stay allocated until the object is gone,
// which waits for the thread. Made and destroyed by one thread.

#include <cstddef>
#include <memory>

namespace zandel::platform {

class MemoryPrefault {
 public:
  MemoryPrefault(void* Start, std::size_t Bytes);
  ~MemoryPrefault();
  MemoryPrefault(const MemoryPrefault&) = delete;
  MemoryPrefault& operator=(const MemoryPrefault&) = delete;

 private:
  struct Work;
  std::unique_ptr<Work> FWork;
};

}  // namespace zandel::platform
