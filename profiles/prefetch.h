#pragma once
// A hint that memory will be read soon, for the walks over every record:
// records lie a block apart, and asking for the ones some way ahead keeps a
// walk from waiting on memory at each.

namespace zandel {

inline void PrefetchForRead(const void* Address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(Address, 0);
#else
  static_cast<void>(Address);
#endif
}

}  // namespace zandel
