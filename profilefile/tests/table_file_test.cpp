#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "profilefile/binary_stream_format.h"
#include "profilefile/content_fingerprint.h"
#include "profilefile/stream_errors.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/profile_file_fixtures.h"
#include "profilefile/tests/test_streams.h"
#include "profiles/errors.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"
#include "tests/support/raises.h"
#include "tests/support/scratch_folder.h"

namespace zandel {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using testing::Bytes;
using ::testing::Gt;
using testing::Raises;
using ::testing::SizeIs;
using ::testing::StartsWith;

class TableFile : public ::testing::Test {
 public:
  TableFile() {
    DefineProfileFields(Table.FieldDefs);
    Table.OpenTable();
  }

  // A file that cannot be opened reads as no bytes instead of raising, so a match with non-empty
  // bytes also shows that the file exists.
  Bytes Contents() const {
    std::ifstream in(Path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Put(const Bytes& File) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a save starts.
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(File.data()), static_cast<long>(File.size()));
  }
  int Entries() const { return Dir.Entries(); }

  // Declared before Path, whose initializer asks it for the file name; members are initialized in
  // order of declaration.
  testing::ScratchFolder Dir;
  std::string Path = Dir.File("ZeVA.dat");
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

// What a save tells it wrote is what a reader of the file finds there, and
// a hash does not depend on the pieces the bytes come in.
TEST_F(TableFile, TheFingerprintOfASaveIsThatOfTheFile) {
  for (int i = 0; i < 3000; ++i) {
    // Appended, not joined with +, which GCC 12 at -O3 takes for an overlapping copy.
    std::string name = "p";
    name += std::to_string(i);
    std::string address = "10.0.0.";
    address += std::to_string(i % 250);
    testing::AddProfile(Table, name, address);
  }
  const std::optional<TContentFingerprint> written = SaveTableFileSeen(Table, Path, &Format);
  const Bytes file = Contents();
  ASSERT_GT(file.size(), 4u * 16384);
  TContentHash whole;
  whole.Add(file.data(), file.size());
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, whole.Result());
  for (const std::size_t piece : {1, 7, 31, 33, 4096}) {
    TContentHash pieces;
    for (std::size_t at = 0; at < file.size(); at += piece) {
      pieces.Add(file.data() + at, std::min(piece, file.size() - at));
    }
    EXPECT_EQ(pieces.Result(), whole.Result()) << piece;
  }
  // One byte changed, or one more zero byte, is another fingerprint.
  Bytes changed = file;
  changed[file.size() / 2] ^= 1;
  changed.push_back(0);
  TContentHash other;
  other.Add(changed.data(), file.size());
  EXPECT_NE(other.Result(), whole.Result());
  other.Add(changed.data() + file.size(), 1);
  EXPECT_NE(other.Result(), whole.Result());

  // Writes that go back over what was written tell nothing.
  TMemoryStream memory;
  TFingerprintWriteStream stream(memory);
  stream.Write("abcd", 4);
  EXPECT_TRUE(stream.Finish().has_value());
  stream.Seek(1, TSeekOrigin::Beginning);
  stream.Write("x", 1);
  EXPECT_FALSE(stream.Finish().has_value());
}

TEST_F(TableFile, RefusalsLeaveTheOldFile) {
  Put(testing::WorkedExample);
  EXPECT_THAT([&] { SaveTableFile(Table, Path, nullptr); },
              Raises<EMemTableError>("No format specified."));

  TMemTable closed("TblVuData");
  EXPECT_THAT(
      [&] { SaveTableFile(closed, Path, &Format); },
      Raises<EDatabaseError>("TblVuData: Cannot perform this operation on a closed dataset"));

  // Only the file is made read-only, not its folder. On POSIX systems a rename over a read-only
  // file is allowed, so the refusal cannot be left to the swap.
  fs::permissions(Path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string prefix = "Cannot create file \"" + Path + "\". ";
  // The system's own text follows.
  EXPECT_THAT([&] { SaveTableFile(Table, Path, &Format); },
              Raises<EFCreateError>(AllOf(StartsWith(prefix), SizeIs(Gt(prefix.size())))));
  EXPECT_EQ(Contents(), testing::WorkedExample);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(TableFile, DirectoriesOfThatName) {
  const std::string cannotCreate = "Cannot create file \"" + Path + "\". ";
  const std::string cannotOpen = "Cannot open file \"" + Path + "\". ";
  fs::create_directory(Path);
  EXPECT_THAT([&] { SaveTableFile(Table, Path, &Format); },
              Raises<EFCreateError>(StartsWith(cannotCreate)));
  EXPECT_THAT([&] { LoadTableFile(Table, Path, &Format); },
              Raises<EFOpenError>(StartsWith(cannotOpen)));
  EXPECT_TRUE(fs::is_directory(Path));
  EXPECT_EQ(Entries(), 1);
  // fs::remove takes a directory only when it is empty, so this also fails if a refused save left
  // something inside. From here on the name is missing altogether, and loading must report that
  // with the same prefix.
  fs::remove(Path);
  EXPECT_THAT([&] { LoadTableFile(Table, Path, &Format); },
              Raises<EFOpenError>(StartsWith(cannotOpen)));
  EXPECT_EQ(Table.FieldCount(), 7);
}

TEST_F(TableFile, AFailedSwapIsACreateErrorAndLeavesNoTemporaryFile) {
  testing::AddExampleProfile(Table);
  EXPECT_THAT(
      [&] {
        SaveTableFileThrough(Table, Path, &Format, [this](TStream& File) {
          // Between creating the replacement and swapping it in, the name is taken.
          fs::create_directory(Path);
          // With a file inside, the directory is not empty, so a rename cannot put the replacement
          // in its place.
          std::ofstream(fs::path(Path) / "inside") << "x";
          // The limit of 1 << 20 bytes is far above the size of one profile, so the writes succeed
          // and the error has to come from the swap.
          return std::make_unique<testing::TShortWriteStream>(File, 1 << 20);
        });
      },
      Raises<EFCreateError>(StartsWith("Cannot create file \"" + Path + "\". ")));
  EXPECT_EQ(Entries(), 1);
  EXPECT_TRUE(fs::is_directory(Path));
}

TEST_F(TableFile, AFailureAtAnyByteLeavesTheOldFileAndNoStrayFile) {
  Put(testing::WorkedExample);
  testing::AddProfile(Table, "home");
  testing::AddProfile(Table, "\xBB\xE7\xB9\xAB\xBD\xC7");
  Format.CodePage = 949;
  TMemoryStream expected;
  SaveTableToStream(Table, expected, &Format);
  // The length of a full save bounds the loop: limits 0 to length - 1 each cut the save short, the
  // last by a single byte, and a limit of exactly length must succeed.
  const std::size_t length = expected.Bytes().size();

  for (std::size_t limit = 0; limit < length; ++limit) {
    ASSERT_THAT(
        [&] {
          SaveTableFileThrough(Table, Path, &Format, [limit](TStream& File) {
            return std::make_unique<testing::TShortWriteStream>(File, limit);
          });
        },
        Raises<EWriteError>("Stream write error"))
        << limit;
    ASSERT_EQ(Contents(), testing::WorkedExample) << limit;
    ASSERT_EQ(Entries(), 1) << limit;
  }
  SaveTableFileThrough(Table, Path, &Format, [length](TStream& File) {
    return std::make_unique<testing::TShortWriteStream>(File, length);
  });
  EXPECT_EQ(Contents(), expected.Bytes());
  EXPECT_EQ(Entries(), 1);
  EXPECT_EQ(Table.RowCount(), 2);
}

}  // namespace
}  // namespace zandel
