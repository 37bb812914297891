#pragma once
// A fixture with a scratch folder of its own for each test (removed
// afterwards, read-only entries included), and the few file helpers the file
// tests share.

#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"

namespace zandel::platform::testing {

class FileTestFixture : public ::testing::Test {
 public:
  static void Put(const std::filesystem::path& Path, const std::string& Text) {
    std::ofstream(Path, std::ios::binary) << Text;
  }
  static std::string Get(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A whole replacement of Path, as a save makes it.
  static void Save(const std::string& Path, const std::string& Text) {
    FileReplacement file(Path);
    ASSERT_EQ(file.Write(Text.data(), Text.size()), Text.size());
    std::string error;
    ASSERT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << error;
  }

  zandel::testing::ScratchFolder Scratch;
  const std::filesystem::path Dir = Scratch.Path();
};

}  // namespace zandel::platform::testing
