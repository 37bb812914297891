#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "profilefile/binary_stream_format.h"
#include "profilefile/stream_errors.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/profile_file_fixtures.h"
#include "profilefile/tests/test_streams.h"
#include "profiles/errors.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// Passes the first Limit bytes on to the file, then takes no more: a disk
// that fills up at that byte.
class TLimitedStream final : public TStream {
 public:
  TLimitedStream(TStream& Target, std::size_t Limit) : FTarget(Target), FLimit(Limit) {}
  std::size_t Read(void* Buffer, std::size_t Count) override { return FTarget.Read(Buffer, Count); }
  std::size_t Write(const void* Buffer, std::size_t Count) override {
    const std::size_t n = std::min(Count, FLimit - std::min(FLimit, FPassed));
    FPassed += n;
    return n == 0 ? 0 : FTarget.Write(Buffer, n);
  }
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override {
    return FTarget.Seek(Offset, Origin);
  }
  std::int64_t Size() override { return FTarget.Size(); }
  void SetSize(std::int64_t NewSize) override { FTarget.SetSize(NewSize); }

 private:
  TStream& FTarget;
  std::size_t FLimit;
  std::size_t FPassed = 0;
};

class TableFile : public ::testing::Test {
 protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() / ("zandel-file-" + std::to_string(std::random_device{}()));
    fs::create_directories(FDir);
    Path = (FDir / "ZeVA.dat").string();
    DefineProfileFields(Table.FieldDefs);
    Table.OpenTable();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(Path, fs::perms::owner_all, ignored);
    fs::remove_all(FDir, ignored);
  }

  Bytes Contents() const {
    std::ifstream in(Path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Put(const Bytes& File) const {
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(File.data()), static_cast<long>(File.size()));
  }
  int Entries() const {
    return static_cast<int>(std::distance(fs::directory_iterator(FDir), fs::directory_iterator()));
  }

  template <typename E>
  std::string ErrorOf(const std::function<void()>& Action) {
    try {
      Action();
    } catch (const E& e) {
      return e.what();
    }
    return "no error";
  }

  fs::path FDir;
  std::string Path;
  TMemTable Table{"TblVuData"};
  TBinaryStreamFormat Format;
};

TEST_F(TableFile, SavesAndLoadsThroughTheFile) {
  testing::AddExampleProfile(Table);
  SaveTableFile(Table, Path, &Format);
  EXPECT_EQ(Contents(), testing::WorkedExample);
  EXPECT_EQ(Entries(), 1);

  TMemTable loaded("TblVuData");
  LoadTableFile(loaded, Path, &Format);
  EXPECT_EQ(testing::RowNames(loaded), (std::vector<std::string>{"office"}));
  // A second save replaces the file whole, also when it gets shorter.
  Table.ClearRecords();
  SaveTableFile(Table, Path, &Format);
  EXPECT_EQ(Contents(), testing::EmptyTableFile);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(TableFile, RefusalsLeaveTheOldFile) {
  Put(testing::WorkedExample);
  EXPECT_EQ(ErrorOf<EMemTableError>([&] { SaveTableFile(Table, Path, nullptr); }),
            "No format specified.");

  TMemTable closed("TblVuData");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { SaveTableFile(closed, Path, &Format); }),
            "TblVuData: Cannot perform this operation on a closed dataset");

  fs::permissions(Path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string readOnly = ErrorOf<EFCreateError>([&] { SaveTableFile(Table, Path, &Format); });
  const std::string prefix = "Cannot create file \"" + Path + "\". ";
  EXPECT_EQ(readOnly.substr(0, prefix.size()), prefix);
  EXPECT_GT(readOnly.size(), prefix.size());  // the system's text follows
  EXPECT_EQ(Contents(), testing::WorkedExample);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(TableFile, DirectoriesOfThatName) {
  fs::create_directory(Path);
  EXPECT_EQ(ErrorOf<EFCreateError>([&] {
              SaveTableFile(Table, Path, &Format);
            }).rfind("Cannot create file \"" + Path + "\". ", 0),
            0u);
  EXPECT_EQ(ErrorOf<EFOpenError>([&] {
              LoadTableFile(Table, Path, &Format);
            }).rfind("Cannot open file \"" + Path + "\". ", 0),
            0u);
  EXPECT_TRUE(fs::is_directory(Path));
  EXPECT_EQ(Entries(), 1);
  fs::remove(Path);
  EXPECT_EQ(ErrorOf<EFOpenError>([&] {
              LoadTableFile(Table, Path, &Format);
            }).rfind("Cannot open file \"" + Path + "\". ", 0),
            0u);
  EXPECT_EQ(Table.FieldCount(), 7);
}

TEST_F(TableFile, AFailedSwapIsACreateErrorAndLeavesNoTemporaryFile) {
  testing::AddExampleProfile(Table);
  const std::string error = ErrorOf<EFCreateError>([&] {
    SaveTableFileThrough(Table, Path, &Format, [this](TStream& File) {
      // Between creating the replacement and swapping it in, the name is taken.
      fs::create_directory(Path);
      std::ofstream(fs::path(Path) / "inside") << "x";
      return std::make_unique<TLimitedStream>(File, 1 << 20);
    });
  });
  EXPECT_EQ(error.rfind("Cannot create file \"" + Path + "\". ", 0), 0u) << error;
  EXPECT_EQ(Entries(), 1);
  EXPECT_TRUE(fs::is_directory(Path));
  std::error_code ignored;
  fs::remove_all(Path, ignored);
}

TEST_F(TableFile, AFailureAtAnyByteLeavesTheOldFileAndNoStrayFile) {
  Put(testing::WorkedExample);
  testing::AddProfile(Table, "home");
  testing::AddProfile(Table, "\xBB\xE7\xB9\xAB\xBD\xC7");
  Format.CodePage = 949;
  TMemoryStream expected;
  SaveTableToStream(Table, expected, &Format);
  const std::size_t length = expected.Bytes().size();

  for (std::size_t limit = 0; limit < length; ++limit) {
    const std::string error = ErrorOf<EWriteError>([&] {
      SaveTableFileThrough(Table, Path, &Format, [limit](TStream& File) {
        return std::make_unique<TLimitedStream>(File, limit);
      });
    });
    ASSERT_EQ(error, "Stream write error") << limit;
    ASSERT_EQ(Contents(), testing::WorkedExample) << limit;
    ASSERT_EQ(Entries(), 1) << limit;
  }
  SaveTableFileThrough(Table, Path, &Format, [length](TStream& File) {
    return std::make_unique<TLimitedStream>(File, length);
  });
  EXPECT_EQ(Contents(), expected.Bytes());
  EXPECT_EQ(Entries(), 1);
  EXPECT_EQ(Table.RowCount(), 2);
}

}  // namespace
}  // namespace zandel
