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

// Windows process ids are multiples of four: no process has this one.
constexpr const char* DeadPid = "4294967293";

class Win32FileReplaceTest : public testing::FileTestFixture {
 protected:
  void SetUp() override {
    FileTestFixture::SetUp();
    FPath = (FDir / "ZeVA.dat").string();
  }
  void TearDown() override {
    SetFileAttributesA(FPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    FileTestFixture::TearDown();
  }

  std::string FPath;
};

TEST_F(Win32FileReplaceTest, KeepsTheOldFilesAttributes) {
  Put(FPath, "old");
  ASSERT_TRUE(SetFileAttributesA(FPath.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  Save(FPath, "new");
  const DWORD attributes = GetFileAttributesA(FPath.c_str());
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u);
  EXPECT_EQ(Get(FPath), "new");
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
  Save(FPath, "new");
  EXPECT_EQ(Names(FDir), kept);
}

}  // namespace
}  // namespace zandel::platform
