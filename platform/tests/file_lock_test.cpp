#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/tests/file_test_fixture.h"

namespace zandel::platform {
namespace {

using namespace std::chrono_literals;

class FileLockTest : public testing::FileTestFixture {
 public:
  const std::string LockPath = (Dir / "ZeVA.dat.lock").string();
};

TEST_F(FileLockTest, OneHolderAtATimeAndTheWaitIsBounded) {
  auto first = std::make_unique<FileLock>(LockPath, 0ms);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(FileLock(LockPath, 100ms), FileLockTimeout);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  first.reset();
  // Free again; the lock file stays for the next taker.
  EXPECT_NO_THROW(FileLock(LockPath, 0ms));
  EXPECT_TRUE(std::filesystem::exists(LockPath));
}

TEST_F(FileLockTest, AWaiterGetsTheLockOnceItIsLetGo) {
  auto first = std::make_unique<FileLock>(LockPath, 0ms);
  std::thread release([&first] {
    std::this_thread::sleep_for(50ms);
    first.reset();
  });
  EXPECT_NO_THROW(FileLock(LockPath, 10s));
  release.join();
}

TEST_F(FileLockTest, ALockFileThatCannotBeMadeIsAFileError) {
  try {
    FileLock lock((Dir / "missing" / "ZeVA.dat.lock").string(), 0ms);
    ADD_FAILURE() << "a lock in a missing folder was taken";
  } catch (const FileLockTimeout&) {
    ADD_FAILURE() << "a missing folder reported as a timeout";
  } catch (const FileError& e) {
    EXPECT_STRNE(e.what(), "");
  }
}

}  // namespace
}  // namespace zandel::platform
