#include "platform/file_witness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/file_test_fixture.h"

namespace zandel::platform::testing {
namespace {

namespace fs = std::filesystem;

using FileWitnessTest = FileTestFixture;

#ifndef _WIN32

// Every way the file behind the name can change, each right after the
// witness was taken, and each keeping the size: the witness sees it.
TEST_F(FileWitnessTest, SeesEveryChangeMadeAfterIt) {
  const std::string path = (Dir / "ZeVA.dat").string();
  const struct {
    const char* Change;
    void (*Make)(const std::string& Path);
  } changes[] = {
      {"written in place", [](const std::string& Path) { Put(Path, "bbbb"); }},
      {"replaced by a save", [](const std::string& Path) { Save(Path, "aaaa"); }},
      {"made read-only",
       [](const std::string& Path) { fs::permissions(Path, fs::perms::owner_read); }},
      {"removed", [](const std::string& Path) { fs::remove(Path); }},
  };
  for (const auto& [change, make] : changes) {
    SCOPED_TRACE(change);
    Save(path, "aaaa");
    const FileWitness witness(path);
    EXPECT_TRUE(witness.Unchanged(path));
    EXPECT_TRUE(witness.Unchanged(path));
    make(path);
    EXPECT_FALSE(witness.Unchanged(path));
    fs::remove(path);
  }
}

#endif

TEST_F(FileWitnessTest, NothingWitnessedIsNeverUnchanged) {
  const std::string path = (Dir / "ZeVA.dat").string();
  EXPECT_FALSE(FileWitness().Unchanged(path));
  EXPECT_FALSE(FileWitness(path).Unchanged(path));  // missing
  fs::create_directory(path);
  EXPECT_FALSE(FileWitness(path).Unchanged(path));
  fs::remove(path);
  Save(path, "aaaa");
  FileWitness moved = FileWitness(path);
  FileWitness taken(std::move(moved));
#ifdef _WIN32
  EXPECT_FALSE(taken.Unchanged(path));
#else
  EXPECT_TRUE(taken.Unchanged(path));
#endif
}

}  // namespace
}  // namespace zandel::platform::testing
