// Feeds arbitrary bytes to the profile file loader, as a damaged or hostile
// "ZeVA.dat" would. A crash, a leak, a hang or an oversized allocation is a
// fault; keep each input that finds one in regressions/.

#include <cstddef>
#include <cstdint>

#include "profilefile/fuzz/load_and_save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  zandel::fuzzing::LoadAndSave(Data, Size);
  return 0;
}
