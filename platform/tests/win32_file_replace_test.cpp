// Replacing a file on Windows: the old file's attributes carried over, and
// what killed saves left removed.

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/file_replace.h"
#include "platform/tests/file_test_fixture.h"

namespace zandel::platform {
namespace {

using zandel::testing::EntryNames;

// Windows process ids are multiples of four: no process has this one.
constexpr const char* DeadPid = "4294967293";

class Win32FileReplaceTest : public testing::FileTestFixture {
 public:
  void SetUp() override {
    FileTestFixture::SetUp();
    Path = (Dir / "ZeVA.dat").string();
  }
  void TearDown() override {
    SetFileAttributesA(Path.c_str(), FILE_ATTRIBUTE_NORMAL);
    FileTestFixture::TearDown();
  }

  std::string Path;
};

TEST_F(Win32FileReplaceTest, KeepsTheOldFilesAttributes) {
  Put(Path, "old");
  ASSERT_TRUE(SetFileAttributesA(Path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  Save(Path, "new");
  const DWORD attributes = GetFileAttributesA(Path.c_str());
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u);
  EXPECT_EQ(Get(Path), "new");
}

TEST_F(Win32FileReplaceTest, RemovesOnlyWhatEndedProcessesLeft) {
  Put(Path, "old");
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
      Put(Dir / name, "litter");
    }
  }
  Put(Dir / (std::string("ZeVA.dat.~") + DeadPid + "-0.tmp"), "left by a killed save");
  Put(Dir / (std::string("ZeVA.dat.~") + DeadPid + "-12.tmp"), "and another");
  Save(Path, "new");
  EXPECT_EQ(EntryNames(Dir), kept);
}

}  // namespace
}  // namespace zandel::platform
