// Saves killed at random points: a child saves two tables in turn, each under
// the file's lock, until it is killed with SIGKILL, and after every kill the
// file must hold one of the two whole, the lock must be free, and nothing but
// the lock file may be left beside it once the next save has begun.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/process.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/save_loop_tables.h"
#include "profiles/mem_table.h"
#include "tests/support/scratch_folder.h"

namespace zandel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int Kills = 150;
constexpr int LatestKillMs = 80;

Bytes Saved(TCustomMemTable& Table) {
  TBinaryStreamFormat format;
  TMemoryStream stream;
  SaveTableToStream(Table, stream, &format);
  return stream.Bytes();
}

Bytes Contents(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(KilledSave, LeavesTheFileWholeAndNothingBeside) {
  const unsigned seed = std::random_device{}();
  const testing::ScratchFolder scratch;
  const fs::path& dir = scratch.Path();
  const fs::path path = dir / "ZeVA.dat";

  TMemTable first("TblVuData");
  TMemTable second("TblVuData");
  testing::FillSaveLoopTable(first, false);
  testing::FillSaveLoopTable(second, true);
  const Bytes firstBytes = Saved(first);
  const Bytes secondBytes = Saved(second);
  TBinaryStreamFormat format;
  SaveTableFile(first, path.string(), &format);

  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfter(1, LatestKillMs);
  int straysRightAfterAKill = 0;
  int endedOnSecond = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    const platform::ProcessResult result = platform::RunProcess(
        {"profilefile_save_child", path.string()}, std::chrono::milliseconds(killAfter(random)));
    ASSERT_EQ(result.Outcome, platform::ProcessOutcome::TimedOut)
        << "seed " << seed << ": " << result.Reason << result.Output;
    const Bytes contents = Contents(path);
    ASSERT_TRUE(contents == firstBytes || contents == secondBytes)
        << "seed " << seed << ", kill " << kill << ": " << contents.size() << " bytes";
    endedOnSecond += contents == secondBytes ? 1 : 0;
    // Linux names the complete new file beside the old one just before the
    // rename over it; a kill between the two leaves that name to the next save.
    if (testing::EntryNames(dir).size() > 2) {
      ++straysRightAfterAKill;
    }
    // What the next save does first: a killed holder leaves the lock free.
    {
      const platform::FileLock lock(path.string() + ".lock", std::chrono::milliseconds(0));
      const platform::FileReplacement next(path.string());
    }
    ASSERT_EQ(testing::EntryNames(dir), (std::set<std::string>{"ZeVA.dat", "ZeVA.dat.lock"}))
        << "seed " << seed << ", kill " << kill;
  }
  std::cout << Kills << " kills: " << endedOnSecond << " left the second table, "
            << straysRightAfterAKill << " left a file beside until the next save\n";
  RecordProperty("StraysRightAfterAKill", straysRightAfterAKill);
}

}  // namespace
}  // namespace zandel
