#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "profilefile/fuzz/load_and_save.h"

namespace zandel {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Seeds are valid or nearly valid files; regressions are inputs that once
// found a fault and must now end in an ordinary error or a load.
TEST(FuzzReplay, SeedsAndRegressionsLoadOrFailCleanly) {
  const fs::path root = ZANDEL_PROFILEFILE_FUZZ_DIR;
  if (!fs::is_directory(root / "corpus")) {
    GTEST_SKIP() << "fuzz inputs not reachable from here: " << root;
  }
  int seeds = 0;
  int loaded = 0;
  for (const char* folder : {"corpus", "regressions"}) {
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      if (entry.path().extension() == ".md") {
        continue;
      }
      const auto bytes = ReadAll(entry.path());
      SCOPED_TRACE(entry.path().string());
      const bool ok = fuzzing::LoadAndSave(bytes.data(), bytes.size());
      if (std::string(folder) == "corpus") {
        ++seeds;
        loaded += ok ? 1 : 0;
      }
    }
  }
  EXPECT_GT(seeds, 0);
  // Every seed but the deliberately cut one is a whole file.
  EXPECT_EQ(loaded, seeds - 1);
}

}  // namespace
}  // namespace zandel
