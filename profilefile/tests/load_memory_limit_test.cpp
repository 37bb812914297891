// Whatever a profile file declares, loading it takes at most 8 times the
// bytes it holds and 64 MiB more; a file that asks for more fails with
// "Stream read error". Each case loads in a child process whose address
// space is limited to what it has plus that much (setrlimit), so a loader
// without the bound runs out of memory there instead of failing with that
// error. POSIX only; the sanitizers' shadow memory leaves no room for such a
// limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "profilefile/binary_stream_format.h"
#include "profilefile/stream_errors.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/file_builder.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"
#include "tests/support/limited_child.h"

namespace zandel::testing {
namespace {

namespace fs = std::filesystem;

// The bytes the file holds on the disk: a sparse file's holes hold none.
std::uintmax_t BytesHeld(const fs::path& Path) {
  struct stat info {};
  if (stat(Path.c_str(), &info) != 0) {
    return 0;
  }
  return std::min<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size),
                                  static_cast<std::uintmax_t>(info.st_blocks) * 512);
}

// Loads Path in a child process whose address space may grow by 8 times the
// bytes the file holds and 64 MiB; returns the error the load raised, or
// what went wrong otherwise.
std::string LoadUnderTheLimit(const fs::path& Path) {
  return InLimitedChild(8 * BytesHeld(Path) + 64 * MiB, RLIM_INFINITY, [&] {
    try {
      TMemTable table("TblVuData");
      TBinaryStreamFormat format;
      LoadTableFile(table, Path.string(), &format);
      return "loaded " + std::to_string(table.RowCount());
    } catch (const EReadError& e) {
      return std::string(e.what());
    }
  });
}

class LoadMemoryLimit : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef ZANDEL_NO_MEMORY_LIMIT
    GTEST_SKIP() << "the sanitizers' shadow memory leaves no room for an address space limit";
#endif
    fs::create_directories(FDir);
  }
  void TearDown() override {
    fs::remove_all(FDir);
  }

  fs::path Write(const std::string& Name, const std::vector<std::uint8_t>& Bytes,
                 std::uintmax_t PaddedSize = 0) {
    fs::path path = FDir / Name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()),
               static_cast<std::streamsize>(Bytes.size()));
    if (PaddedSize > Bytes.size()) {
      // Bytes after the record list are never read; the file holds no data there.
      fs::resize_file(path, PaddedSize);
    }
    return path;
  }

  fs::path FDir = fs::temp_directory_path() / ("zandel-memory-" + std::to_string(getpid()) + "-" +
                                               std::to_string(std::random_device{}()));
};

// Records of null fields take a few bytes each in the file, and all of a
// text field's fixed place in memory. The first field is an ordinary one, so
// that the table holds a field when the error comes (an error in the first
// definition leaves it closed, and the closed table's error is raised).
std::vector<std::uint8_t> NullRecords(int Fields, int Size, int Records) {
  TFileBuilder b(251);
  std::vector<TDefinition> defs;
  std::vector<int> types;
  for (int i = 0; i < Fields; ++i) {
    defs.push_back({"F" + std::to_string(i), "String", i == 0 ? 25 : Size});
    types.push_back(1);
  }
  b.Definitions(defs).TypeHeader(types).BeginRecords();
  for (int r = 0; r < Records; ++r) {
    b.Writer().BeginList();
    b.Writer().PutInteger(0);
    for (int i = 0; i < Fields; ++i) {
      b.Writer().PutFlag(true);
    }
    b.Writer().EndList();
  }
  b.EndRecords();
  return b.Bytes();
}

TEST_F(LoadMemoryLimit, AFieldDeclaredHugeIsAReadError) {
  // A place of 100 MB in each of a hundred records, from a file of 2 KB.
  EXPECT_EQ(LoadUnderTheLimit(Write("declared.dat", NullRecords(2, 100000000, 100))),
            "Stream read error");
}

TEST_F(LoadMemoryLimit, PaddingTheFileDoesNotBuyRoomForItsRecords) {
  // 1.1 MB of records that ask 1 MB each, padded to 1 GiB with a hole that
  // takes no room on the disk and is never read: the bound is what was read.
  const fs::path path = Write("sparse.dat", NullRecords(100, 10000, 10000), 1024 * MiB);
  ASSERT_LT(BytesHeld(path), 4 * MiB) << "this file system keeps no sparse files";
  EXPECT_EQ(LoadUnderTheLimit(path), "Stream read error");
}

TEST_F(LoadMemoryLimit, ProfilesLoadWithinTheLimit) {
  TMemTable table("TblVuData");
  DefineProfileFields(table.FieldDefs);
  table.OpenTable();
  for (int i = 0; i < 20000; ++i) {
    table.AddRecordValues({"LAN", "p" + std::to_string(i), "", "", "", "", ""});
  }
  TBinaryStreamFormat format;
  const fs::path path = FDir / "ZeVA.dat";
  SaveTableFile(table, path.string(), &format);
  EXPECT_EQ(LoadUnderTheLimit(path), "loaded 20000");
}

}  // namespace
}  // namespace zandel::testing
