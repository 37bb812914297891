#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/file_test_fixture.h"

namespace zandel::platform {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public testing::FileTestFixture {
 protected:
  void SetUp() override {
    FileTestFixture::SetUp();
    FTarget = (FDir / "ZeVA.dat").string();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(FTarget, fs::perms::owner_all, ignored);
    FileTestFixture::TearDown();
  }

  int Entries() const { return static_cast<int>(Names(FDir).size()); }

  std::string FTarget;
};

TEST_F(FileReplaceTest, CommitReplacesTheWholeFile) {
  Put(FTarget, "old content that is longer");
  {
    FileReplacement file(FTarget);
#ifdef __linux__
    // The new content has no name before the commit, so a kill leaves nothing.
    EXPECT_EQ(Entries(), 1);
#endif
    EXPECT_EQ(file.Write("new", 3), 3u);
    EXPECT_EQ(Get(FTarget), "old content that is longer");  // nothing visible before the commit
    std::string error;
    EXPECT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << error;
  }
  EXPECT_EQ(Get(FTarget), "new");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(FileReplaceTest, CreatesAMissingFile) {
  FileReplacement file(FTarget);
  file.Write("abc", 3);
  file.Truncate(0);
  EXPECT_EQ(file.Size(), 0);
  file.Write("xy", 2);
  EXPECT_EQ(file.Seek(0, FileSeek::Current), 2);
  std::string error;
  ASSERT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << error;
  EXPECT_EQ(Get(FTarget), "xy");
}

TEST_F(FileReplaceTest, AbandonedReplacementLeavesTheOldFile) {
  Put(FTarget, "old");
  {
    FileReplacement file(FTarget);
    file.Write("half of the new", 15);
  }
  EXPECT_EQ(Get(FTarget), "old");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(FileReplaceTest, RefusesWhatCouldNotBeCreated) {
  // A directory of that name.
  fs::create_directory(FTarget);
  EXPECT_THROW(FileReplacement{FTarget}, FileError);
  fs::remove(FTarget);

  // A read-only file.
  Put(FTarget, "old");
  fs::permissions(FTarget, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    FileReplacement file(FTarget);
    ADD_FAILURE() << "a read-only file was accepted";
  } catch (const FileError& e) {
    EXPECT_STRNE(e.what(), "");
  }
  EXPECT_EQ(Get(FTarget), "old");
  EXPECT_EQ(Entries(), 1);

  // A directory that does not exist.
  EXPECT_THROW(FileReplacement{(FDir / "missing" / "ZeVA.dat").string()}, FileError);
}

TEST_F(FileReplaceTest, AFailedSwapRemovesTheTemporaryFile) {
  FileReplacement file(FTarget);
  file.Write("new", 3);
  // Something takes the name before the swap: a directory with a file in it.
  fs::create_directory(FTarget);
  Put((fs::path(FTarget) / "inside").string(), "x");
  std::string error;
  EXPECT_EQ(file.Commit(error), FileReplacement::CommitResult::ReplaceFailed);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(FTarget));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(FileReplaceTest, InputFileReadsAndRefusesDirectories) {
  Put(FTarget, "0123456789");
  {
    InputFile file(FTarget);
    EXPECT_EQ(file.Size(), 10);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.Seek(-2, FileSeek::End), 8);
    EXPECT_EQ(file.Read(buffer, 16), 2u);
    EXPECT_EQ(file.Seek(-100, FileSeek::Current), 0);
  }
  EXPECT_THROW(InputFile{(FDir / "missing").string()}, FileError);
  EXPECT_THROW(InputFile{FDir.string()}, FileError);
}

TEST_F(FileReplaceTest, FullPathOfARelativeName) {
  const fs::path full = FullFilePath("ZeVA.dat");
  EXPECT_TRUE(full.is_absolute());
  EXPECT_EQ(full.filename(), "ZeVA.dat");
  EXPECT_EQ(FullFilePath(FTarget), FTarget);
}

}  // namespace
}  // namespace zandel::platform
