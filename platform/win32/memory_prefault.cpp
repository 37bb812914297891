#include "platform/memory_prefault.h"

namespace zandel::platform {

// Windows has no request that backs fresh private memory without writing it:
// the writes fault the pages themselves.
struct MemoryPrefault::Work {};

MemoryPrefault::MemoryPrefault(void* Start, std::size_t Bytes) {
  static_cast<void>(Start);
  static_cast<void>(Bytes);
}

MemoryPrefault::~MemoryPrefault() = default;

}  // namespace zandel::platform
