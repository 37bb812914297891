#pragma once
// A fixture with a fresh folder of its own for each test, removed afterwards,
// and the few file helpers the file tests share.

#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace zandel::platform::testing {

class FileTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FDir = std::filesystem::temp_directory_path() /
           ("zandel-replace-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(FDir);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(FDir, ignored);
  }

  static void Put(const std::filesystem::path& Path, const std::string& Text) {
    std::ofstream(Path, std::ios::binary) << Text;
  }
  static std::string Get(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::set<std::string> Names(const std::filesystem::path& Dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // A whole replacement of Path, as a save makes it.
  static void Save(const std::string& Path, const std::string& Text) {
    FileReplacement file(Path);
    ASSERT_EQ(file.Write(Text.data(), Text.size()), Text.size());
    std::string error;
    ASSERT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << error;
  }

  std::filesystem::path FDir;
};

}  // namespace zandel::platform::testing
