#include "platform/memory_prefault.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace zandel::platform {
namespace {

unsigned char Pattern(std::size_t Index) {
  return static_cast<unsigned char>(Index * 7 + 1);
}

TEST(MemoryPrefault, WritesMadeWhileTheRangeIsBackedKeepTheirBytes) {
  // Fresh memory, with a start and an end inside pages that other memory
  // shares.
  constexpr std::size_t Bytes = (std::size_t{8} << 20) + 123;
  const auto memory = std::make_unique_for_overwrite<unsigned char[]>(Bytes + 2);
  unsigned char* const range = memory.get() + 1;
  memory[0] = 0xA5;
  memory[Bytes + 1] = 0x5A;
  {
    const MemoryPrefault prefault(range, Bytes);
    for (std::size_t i = 0; i < Bytes; ++i) {
      range[i] = Pattern(i);
    }
  }
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < Bytes; ++i) {
    wrong += range[i] != Pattern(i) ? 1 : 0;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(memory[0], 0xA5);
  EXPECT_EQ(memory[Bytes + 1], 0x5A);

  // Ranges without a whole page ask for nothing.
  const MemoryPrefault none(nullptr, 0);
  const MemoryPrefault part(range, 100);
}

}  // namespace
}  // namespace zandel::platform
