// Replacing a file on Windows: the old file's attributes carried over, and
// what killed saves left removed.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "platform/file_replace.h"

namespace zandel::platform {
namespace {

namespace fs = std::filesystem;

// Windows process ids are multiples of four: no process has this one.
constexpr const char* DeadPid = "4294967293";

class Win32FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() / ("zandel-replace-" + std::to_string(std::random_device{}()));
    fs::create_directories(FDir);
    FPath = (FDir / "ZeVA.dat").string();
  }
  void TearDown() override {
    SetFileAttributesA(FPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::error_code ignored;
    fs::remove_all(FDir, ignored);
  }

  static void Put(const fs::path& Path, const std::string& Text) {
    std::ofstream(Path, std::ios::binary) << Text;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(FDir)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  void Save(const std::string& Text) const {
    FileReplacement file(FPath);
    ASSERT_EQ(file.Write(Text.data(), Text.size()), Text.size());
    std::string error;
    ASSERT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << error;
  }

  fs::path FDir;
  std::string FPath;
};

TEST_F(Win32FileReplaceTest, KeepsTheOldFilesAttributes) {
  Put(FPath, "old");
  ASSERT_TRUE(SetFileAttributesA(FPath.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  Save("new");
  const DWORD attributes = GetFileAttributesA(FPath.c_str());
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u);
  std::ifstream in(FPath, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "new");
}

TEST_F(Win32FileReplaceTest, RemovesOnlyWhatEndedProcessesLeft) {
  Put(FPath, "old");
  const std::string ours = "ZeVA.dat.~" + std::to_string(GetCurrentProcessId()) + "-999.tmp";
  const std::set<std::string> kept{
      "ZeVA.dat",
      ours,  // a save of this process still writes it
      std::string("other.dat.~") + DeadPid + "-0.tmp",
      std::string("ZeVA.dat.~") + DeadPid + "-x.tmp",
      "ZeVA.dat.bak",
  };
  for (const std::string& name : kept) {
    if (name != "ZeVA.dat") {
      Put(FDir / name, "litter");
    }
  }
  Put(FDir / (std::string("ZeVA.dat.~") + DeadPid + "-0.tmp"), "left by a killed save");
  Put(FDir / (std::string("ZeVA.dat.~") + DeadPid + "-12.tmp"), "and another");
  Save("new");
  EXPECT_EQ(Names(), kept);
}

}  // namespace
}  // namespace zandel::platform
