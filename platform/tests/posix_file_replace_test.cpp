// Replacing a file on POSIX: through symbolic links, keeping the owner and
// permissions, cleaning up what killed saves left, and the flush and naming
// calls where a file system or kernel refuses one of them.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/file_replace.h"
#include "platform/posix/file_replace_calls.h"
#include "platform/tests/file_test_fixture.h"

namespace zandel::platform {
namespace {

namespace fs = std::filesystem;
using zandel::testing::EntryNames;

// No process has this pid: above the kernel's largest.
constexpr const char* DeadPid = "999999999";

class PosixFileReplaceTest : public testing::FileTestFixture {
 public:
  void SetUp() override {
    FileTestFixture::SetUp();
    fs::create_directories(Dir / "real");
  }
};

TEST_F(PosixFileReplaceTest, ASaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
  struct Case {
    const char* Name;
    std::string LinkTo;  // as the link holds it
    bool TargetExists;
  };
  const Case cases[] = {
      {"relative", "real/ZeVA.dat", true},
      {"absolute", (Dir / "real" / "ZeVA.dat").string(), true},
      {"dangling", "real/ZeVA.dat", false},
  };
  for (const Case& c : cases) {
    const fs::path link = Dir / "ZeVA.dat";
    const fs::path target = Dir / "real" / "ZeVA.dat";
    if (c.TargetExists) {
      Put(target, "old profiles");
    }
    fs::create_symlink(c.LinkTo, link);
    {
      FileReplacement file(link.string());
      EXPECT_EQ(file.TargetPath(), (c.LinkTo.front() == '/' ? "" : Dir.string() + "/") + c.LinkTo)
          << c.Name;
      file.Write("new", 3);
      // Nothing is named before the commit, in either folder.
      EXPECT_EQ(EntryNames(Dir / "real").size(), c.TargetExists ? 1u : 0u) << c.Name;
      std::string error;
      ASSERT_EQ(file.Commit(error), FileReplacement::CommitResult::Done) << c.Name << error;
    }
    EXPECT_TRUE(fs::is_symlink(link)) << c.Name;
    EXPECT_EQ(fs::read_symlink(link).string(), c.LinkTo) << c.Name;
    EXPECT_EQ(Get(target), "new") << c.Name;
    EXPECT_EQ(EntryNames(Dir), (std::set<std::string>{"ZeVA.dat", "real"})) << c.Name;
    EXPECT_EQ(EntryNames(Dir / "real"), (std::set<std::string>{"ZeVA.dat"})) << c.Name;
    fs::remove(link);
    fs::remove(target);
  }
}

TEST_F(PosixFileReplaceTest, AChainOfLinksEndsAtItsLastTarget) {
  fs::create_directory(Dir / "other");
  Put(Dir / "other" / "profiles.dat", "old");
  fs::create_symlink("../other/profiles.dat", Dir / "real" / "second");
  fs::create_symlink("real/second", Dir / "ZeVA.dat");
  Save((Dir / "ZeVA.dat").string(), "new");
  EXPECT_EQ(Get(Dir / "other" / "profiles.dat"), "new");
  EXPECT_TRUE(fs::is_symlink(Dir / "ZeVA.dat"));
  EXPECT_TRUE(fs::is_symlink(Dir / "real" / "second"));
  EXPECT_EQ(EntryNames(Dir / "other"), (std::set<std::string>{"profiles.dat"}));
}

TEST_F(PosixFileReplaceTest, LinksThatLeadNowhereAreRefused) {
  // Into a folder that does not exist.
  fs::create_symlink("missing/ZeVA.dat", Dir / "ZeVA.dat");
  EXPECT_THROW(FileReplacement{(Dir / "ZeVA.dat").string()}, FileError);
  fs::remove(Dir / "ZeVA.dat");
  // Round in a circle.
  fs::create_symlink("b", Dir / "ZeVA.dat");
  fs::create_symlink("ZeVA.dat", Dir / "b");
  EXPECT_THROW(FileReplacement{(Dir / "ZeVA.dat").string()}, FileError);
  EXPECT_EQ(EntryNames(Dir), (std::set<std::string>{"ZeVA.dat", "b", "real"}));
}

// Run as root, a save follows a link in a sticky folder everyone may write
// to (/tmp) only where the kernel's protected-links rule would: the link is
// root's own, or belongs to the folder's owner. A link that another user
// planted there is refused, and the file it names stays as it was.
TEST_F(PosixFileReplaceTest, ALinkPlantedByAnotherUserInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root, who may give a link to another user";
  }
  constexpr uid_t Other = 65534;
  struct Case {
    const char* Name;
    mode_t FolderMode;
    uid_t FolderOwner;
    uid_t LinkOwner;
    bool Followed;
  };
  const std::vector<Case> cases{
      {"another user's link in a sticky shared folder", 01777, 0, Other, false},
      {"root's own link there", 01777, 0, 0, true},
      {"the folder owner's link", 01777, Other, Other, true},
      {"a shared folder that is not sticky", 0777, 0, Other, true},
      {"a sticky folder only its group may write", 01775, 0, Other, true},
  };
  const fs::path secret = Dir / "real" / "root-only";
  for (const Case& c : cases) {
    Put(secret, "root's own");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path shared = Dir / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chown(shared.c_str(), c.FolderOwner, c.FolderOwner), 0);
    ASSERT_EQ(chmod(shared.c_str(), c.FolderMode), 0);
    const fs::path link = shared / "ZeVA.dat";
    fs::create_symlink(secret, link);
    ASSERT_EQ(lchown(link.c_str(), c.LinkOwner, c.LinkOwner), 0);
    if (c.Followed) {
      Save(link.string(), "saved");
      EXPECT_EQ(Get(secret), "saved") << c.Name;
    } else {
      try {
        FileReplacement file(link.string());
        ADD_FAILURE() << c.Name << ": the link was followed";
      } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  link.string() +
                      " is a symbolic link that another user placed in a folder everyone may "
                      "write to; it is not followed")
            << c.Name;
      }
      EXPECT_EQ(Get(secret), "root's own") << c.Name;
    }
    EXPECT_TRUE(fs::is_symlink(link)) << c.Name;
    EXPECT_EQ(EntryNames(shared), (std::set<std::string>{"ZeVA.dat"})) << c.Name;
    fs::remove_all(shared);
  }
}

TEST_F(PosixFileReplaceTest, KeepsPermissionsAndOwner) {
  const fs::path path = Dir / "ZeVA.dat";
  Put(path, "old");
  ASSERT_EQ(chmod(path.c_str(), 0604), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
  }
  Save(path.string(), "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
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

TEST_F(PosixFileReplaceTest, RemovesOnlyWhatEndedProcessesLeft) {
  const fs::path path = Dir / "ZeVA.dat";
  Put(path, "old");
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
      Put(Dir / name, "litter");
    }
  }
  fs::create_directory(Dir / (std::string(".ZeVA.dat.") + DeadPid + "-3.tmp"));
  Put(Dir / (std::string(".ZeVA.dat.") + DeadPid + "-0.tmp"), "left by a killed save");
  Put(Dir / (std::string(".ZeVA.dat.") + DeadPid + "-17.tmp"), "and another");
  const int lock = open((Dir / locked).c_str(), O_RDONLY);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);

  Save(path.string(), "new");
  close(lock);
  std::set<std::string> expected = kept;
  expected.insert("real");
  EXPECT_EQ(EntryNames(Dir), expected);
  EXPECT_EQ(Get(path), "new");
}

// What the calls in front of the system's saw and are to refuse.
struct CallLog {
  std::vector<std::string> Made;  // "flush", and "name" for each name given
  int FlushError = 0;
  bool NoUnnamedFiles = false;
  bool NoLinkByDescriptor = false;  // as where it takes a capability
};
CallLog Log;
FileReplaceCalls SystemCalls{};

int LoggedFsync(int Fd) {
  Log.Made.emplace_back("flush");
  if (Log.FlushError != 0) {
    errno = Log.FlushError;
    return -1;
  }
  return SystemCalls.Fsync(Fd);
}

int LoggedOpenUnnamed(const char* Dir, int Flags, mode_t Mode) {
  if (Log.NoUnnamedFiles) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return SystemCalls.OpenUnnamed(Dir, Flags, Mode);
}

int LoggedLinkat(int OldDir, const char* OldPath, int NewDir, const char* NewPath, int Flags) {
  if (Log.NoLinkByDescriptor && (Flags & AT_EMPTY_PATH) != 0) {
    errno = ENOENT;
    return -1;
  }
  const int result = SystemCalls.Linkat(OldDir, OldPath, NewDir, NewPath, Flags);
  if (result == 0) {
    Log.Made.emplace_back("name");
  }
  return result;
}

int LoggedRename(const char* OldPath, const char* NewPath) {
  const int result = SystemCalls.Rename(OldPath, NewPath);
  if (result == 0) {
    Log.Made.emplace_back("name");
  }
  return result;
}

class PosixFileReplaceCallsTest : public PosixFileReplaceTest {
 public:
  void SetUp() override {
    PosixFileReplaceTest::SetUp();
    Log = CallLog{};
    SystemCalls = ReplaceCalls;
    ReplaceCalls = {LoggedFsync, LoggedOpenUnnamed, LoggedLinkat, LoggedRename};
    Put(Path, "old");
  }
  void TearDown() override { ReplaceCalls = SystemCalls; }

  const fs::path Path = Dir / "ZeVA.dat";
};

TEST_F(PosixFileReplaceCallsTest, TheFlushComesBeforeTheNameAndAFailedOneKeepsTheOldFile) {
  Save(Path.string(), "new");
  ASSERT_FALSE(Log.Made.empty());
  EXPECT_EQ(Log.Made.front(), "flush");
  EXPECT_EQ(Log.Made.back(), "name");

  Log.Made.clear();
  Log.FlushError = EIO;
  {
    FileReplacement file(Path.string());
    file.Write("newer", 5);
    std::string error;
    EXPECT_EQ(file.Commit(error), FileReplacement::CommitResult::FlushFailed);
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(Log.Made, (std::vector<std::string>{"flush"}));
  EXPECT_EQ(Get(Path), "new");
  EXPECT_EQ(EntryNames(Dir), (std::set<std::string>{"ZeVA.dat", "real"}));
}

TEST_F(PosixFileReplaceCallsTest, WithoutUnnamedFilesATemporaryNameKeepsOwnerAndMode) {
  ASSERT_EQ(chmod(Path.c_str(), 0604), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(Path.c_str(), 4242, 4343), 0);
  }
  Log.NoUnnamedFiles = true;
  Save(Path.string(), "new");
  EXPECT_EQ(Get(Path), "new");
  struct stat st {};
  ASSERT_EQ(stat(Path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
  }
  EXPECT_EQ(EntryNames(Dir), (std::set<std::string>{"ZeVA.dat", "real"}));
}

TEST_F(PosixFileReplaceCallsTest, WithoutLinkingByDescriptorTheNameComesThroughProc) {
  Log.NoLinkByDescriptor = true;
  // Over the old file, and as a file of its own.
  Save(Path.string(), "new");
  EXPECT_EQ(Get(Path), "new");
  Save((Dir / "real" / "other.dat").string(), "other");
  EXPECT_EQ(Get(Dir / "real" / "other.dat"), "other");
  EXPECT_EQ(EntryNames(Dir), (std::set<std::string>{"ZeVA.dat", "real"}));
  EXPECT_EQ(EntryNames(Dir / "real"), (std::set<std::string>{"other.dat"}));
}

}  // namespace
}  // namespace zandel::platform
