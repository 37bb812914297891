#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/tests/file_test_fixture.h"

namespace zandel::platform {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public testing::FileTestFixture {
 public:
  int Entries() const { return Scratch.Entries(); }

  std::string Target = Scratch.File("ZeVA.dat");
};

TEST_F(FileReplaceTest, CommitReplacesTheWholeFile) {
  Put(Target, "old content that is longer");
  {
    FileReplacement file(Target);
#ifdef __linux__
    // The new content has no name before the commit, so a kill leaves nothing.
    EXPECT_EQ(Entries(), 1);
#endif
    EXPECT_EQ(file.Write("new", 3), 3u);
    EXPECT_EQ(Get(Target), "old content that is longer");  // nothing visible before the commit
    std::string error;
    EXPECT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << error;
  }
  EXPECT_EQ(Get(Target), "new");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(FileReplaceTest, CreatesAMissingFile) {
  FileReplacement file(Target);
  file.Write("abc", 3);
  file.Truncate(0);
  EXPECT_EQ(file.Size(), 0);
  file.Write("xy", 2);
  EXPECT_EQ(file.Seek(0, FileSeek::Current), 2);
  std::string error;
  ASSERT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << error;
  EXPECT_EQ(Get(Target), "xy");
}

// Large enough that parts of it are sent to the disk while the rest is being
// written; a part rewritten after that still ends up in the file.
TEST_F(FileReplaceTest, ALargeFileRewrittenInPlacesCommitsWhole) {
  std::string content;
  for (int i = 0; content.size() < (9u << 20); ++i) {
    content += std::to_string(i) + ' ';
  }
  FileReplacement file(Target);
  for (std::size_t at = 0; at < content.size(); at += 65536) {
    const std::size_t part = std::min<std::size_t>(65536, content.size() - at);
    ASSERT_EQ(file.Write(content.data() + at, part), part);
  }
  file.Seek(10, FileSeek::Begin);
  file.Write("patched", 7);
  content.replace(10, 7, "patched");
  std::string error;
  ASSERT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << error;
  EXPECT_TRUE(Get(Target) == content);
}

TEST_F(FileReplaceTest, AbandonedReplacementLeavesTheOldFile) {
  Put(Target, "old");
  {
    FileReplacement file(Target);
    file.Write("half of the new", 15);
  }
  EXPECT_EQ(Get(Target), "old");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(FileReplaceTest, RefusesWhatCouldNotBeCreated) {
  // A directory of that name.
  fs::create_directory(Target);
  EXPECT_THROW(FileReplacement{Target}, FileError);
  fs::remove(Target);

  // A read-only file.
  Put(Target, "old");
  fs::permissions(Target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    FileReplacement file(Target);
    ADD_FAILURE() << "a read-only file was accepted";
  } catch (const FileError& e) {
    EXPECT_STRNE(e.what(), "");
  }
  EXPECT_EQ(Get(Target), "old");
  EXPECT_EQ(Entries(), 1);

  // A directory that does not exist.
  EXPECT_THROW(FileReplacement{(Dir / "missing" / "ZeVA.dat").string()}, FileError);
}

TEST_F(FileReplaceTest, AFailedSwapRemovesTheTemporaryFile) {
  FileReplacement file(Target);
  file.Write("new", 3);
  // Something takes the name before the swap: a directory with a file in it.
  fs::create_directory(Target);
  Put((fs::path(Target) / "inside").string(), "x");
  std::string error;
  EXPECT_EQ(file.Commit(error), FileReplacement::CommitResult::ReplaceFailed);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(Target));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(FileReplaceTest, InputFileReadsAndRefusesDirectories) {
  Put(Target, "0123456789");
  {
    InputFile file(Target);
    EXPECT_EQ(file.Size(), 10);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.Seek(-2, FileSeek::End), 8);
    EXPECT_EQ(file.Read(buffer, 16), 2u);
    EXPECT_EQ(file.Seek(-100, FileSeek::Current), 0);
  }
  EXPECT_THROW(InputFile{(Dir / "missing").string()}, FileError);
  EXPECT_THROW(InputFile{Dir.string()}, FileError);
}

TEST_F(FileReplaceTest, FullPathOfARelativeName) {
  const fs::path full = FullFilePath("ZeVA.dat");
  EXPECT_TRUE(full.is_absolute());
  EXPECT_EQ(full.filename(), "ZeVA.dat");
  EXPECT_EQ(FullFilePath(Target), Target);
}

}  // namespace
}  // namespace zandel::platform
