// Replacing a file on POSIX: through symbolic links, keeping the owner and
// permissions, and cleaning up what killed saves left.

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/file_replace.h"
#include "platform/tests/file_test_fixture.h"

namespace zandel::platform {
namespace {

namespace fs = std::filesystem;

// No process has this pid: above the kernel's largest.
constexpr const char* DeadPid = "999999999";

// Adds a subfolder "real" for link targets, so listings of FDir in these tests include that name.
class PosixFileReplaceTest : public testing::FileTestFixture {
 protected:
  void SetUp() override {
    // Has to come first: the base class chooses and creates FDir, which the next line builds on.
    FileTestFixture::SetUp();
    fs::create_directories(FDir / "real");
  }
};

TEST_F(PosixFileReplaceTest, ASaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
  struct Case {
    const char* Name;
    std::string LinkTo;  // as the link holds it
    bool TargetExists;
  };
  // The dangling link is accepted because its folder exists; the save then creates the missing
  // target.
  const Case cases[] = {
      {"relative", "real/ZeVA.dat", true},
      {"absolute", (FDir / "real" / "ZeVA.dat").string(), true},
      {"dangling", "real/ZeVA.dat", false},
  };
  for (const Case& c : cases) {
    const fs::path link = FDir / "ZeVA.dat";
    const fs::path target = FDir / "real" / "ZeVA.dat";
    if (c.TargetExists) {
      Put(target, "old profiles");
    }
    fs::create_symlink(c.LinkTo, link);
    {
      FileReplacement file(link.string());
      // A relative link is resolved against the folder that holds it, so "real/ZeVA.dat" is
      // expected as FDir + "/real/ZeVA.dat"; an absolute one is expected unchanged.
      EXPECT_EQ(file.TargetPath(), (c.LinkTo.front() == '/' ? "" : FDir.string() + "/") + c.LinkTo)
          << c.Name;
      file.Write("new", 3);
      // Nothing is named before the commit, in either folder.
      EXPECT_EQ(Names(FDir / "real").size(), c.TargetExists ? 1u : 0u) << c.Name;
      std::string error;
      ASSERT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << c.Name << error;
    }
    // Renaming the new content onto the link's own path would leave a regular file here and the
    // real target untouched.
    EXPECT_TRUE(fs::is_symlink(link)) << c.Name;
    EXPECT_EQ(fs::read_symlink(link).string(), c.LinkTo) << c.Name;
    EXPECT_EQ(Get(target), "new") << c.Name;
    EXPECT_EQ(Names(FDir), (std::set<std::string>{"ZeVA.dat", "real"})) << c.Name;
    EXPECT_EQ(Names(FDir / "real"), (std::set<std::string>{"ZeVA.dat"})) << c.Name;
    // Both names must be free again, since create_symlink fails on an existing one and the
    // dangling case needs the target absent.
    fs::remove(link);
    fs::remove(target);
  }
}

TEST_F(PosixFileReplaceTest, AChainOfLinksEndsAtItsLastTarget) {
  fs::create_directory(FDir / "other");
  Put(FDir / "other" / "profiles.dat", "old");
  // The ".." counts from "real", the folder of this second link, not from FDir. The chain runs
  // from ZeVA.dat to real/second to other/profiles.dat.
  fs::create_symlink("../other/profiles.dat", FDir / "real" / "second");
  fs::create_symlink("real/second", FDir / "ZeVA.dat");
  Save((FDir / "ZeVA.dat").string(), "new");
  EXPECT_EQ(Get(FDir / "other" / "profiles.dat"), "new");
  EXPECT_TRUE(fs::is_symlink(FDir / "ZeVA.dat"));
  EXPECT_TRUE(fs::is_symlink(FDir / "real" / "second"));
  EXPECT_EQ(Names(FDir / "other"), (std::set<std::string>{"profiles.dat"}));
}

TEST_F(PosixFileReplaceTest, LinksThatLeadNowhereAreRefused) {
  // Into a folder that does not exist.
  fs::create_symlink("missing/ZeVA.dat", FDir / "ZeVA.dat");
  // The refusal comes from the constructor, before a caller has written anything.
  EXPECT_THROW(FileReplacement{(FDir / "ZeVA.dat").string()}, FileError);
  fs::remove(FDir / "ZeVA.dat");
  // Round in a circle.
  fs::create_symlink("b", FDir / "ZeVA.dat");
  fs::create_symlink("ZeVA.dat", FDir / "b");
  EXPECT_THROW(FileReplacement{(FDir / "ZeVA.dat").string()}, FileError);
  // Both links survive and no temporary file is left beside them.
  EXPECT_EQ(Names(FDir), (std::set<std::string>{"ZeVA.dat", "b", "real"}));
}

TEST_F(PosixFileReplaceTest, KeepsPermissionsAndOwner) {
  const fs::path path = FDir / "ZeVA.dat";
  Put(path, "old");
  // Mode 0604 is one that common umasks do not produce (022 gives 0644, 077 gives 0600), so
  // finding it afterwards shows that it was carried over.
  ASSERT_EQ(chmod(path.c_str(), 0604), 0);
  // Giving a file to another owner usually needs root, so other users check only that the file
  // stays their own.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
  }
  Save(path.string(), "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  if (root) {
    // The user's next save must not find a file of root's.
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
  } else {
    EXPECT_EQ(st.st_uid, geteuid());
  }
  EXPECT_EQ(Get(path), "new");
}

// Leftovers are named ".ZeVA.dat.<pid>-<number>.tmp". A file goes only if the whole name fits, the
// process has ended and nobody holds a lock on it; each kept name breaks one of these conditions
// or is a folder.
TEST_F(PosixFileReplaceTest, RemovesOnlyWhatEndedProcessesLeft) {
  const fs::path path = FDir / "ZeVA.dat";
  Put(path, "old");
  // The parent process is running during the test, which makes its pid a handy live one.
  const std::string ofParent = ".ZeVA.dat." + std::to_string(getppid()) + "-0.tmp";
  const std::string locked = std::string(".ZeVA.dat.") + DeadPid + "-2.tmp";
  const std::set<std::string> kept{
      "ZeVA.dat",
      ofParent,  // its process still runs
      locked,    // held by a live writer whose pid means another process here
      std::string("other.dat.") + DeadPid + "-0.tmp",
      ".ZeVA.dat.bak",
      std::string(".ZeVA.dat.") + DeadPid + "-x.tmp",
      std::string(".ZeVA.dat.") + DeadPid + "-3.tmp",  // a folder
  };
  for (const std::string& name : kept) {
    if (name != "ZeVA.dat" && name.find("-3.tmp") == std::string::npos) {
      Put(FDir / name, "litter");
    }
  }
  fs::create_directory(FDir / (std::string(".ZeVA.dat.") + DeadPid + "-3.tmp"));
  Put(FDir / (std::string(".ZeVA.dat.") + DeadPid + "-0.tmp"), "left by a killed save");
  Put(FDir / (std::string(".ZeVA.dat.") + DeadPid + "-17.tmp"), "and another");
  const int lock = open((FDir / locked).c_str(), O_RDONLY);
  ASSERT_GE(lock, 0);
  // A flock lock belongs to this opening of the file, so it conflicts with another opening even
  // within the same process. That lets the test play the live writer itself.
  ASSERT_EQ(flock(lock, LOCK_EX), 0);

  Save(path.string(), "new");
  // Closing releases the lock, so it must wait until the save has done its cleaning.
  close(lock);
  std::set<std::string> expected = kept;
  expected.insert("real");
  // The leftovers numbered 0 and 17 of the dead pid are not in the expected set, so this also
  // proves their removal.
  EXPECT_EQ(Names(FDir), expected);
  EXPECT_EQ(Get(path), "new");
}

}  // namespace
}  // namespace zandel::platform
