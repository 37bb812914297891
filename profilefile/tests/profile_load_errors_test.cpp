#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/stream_errors.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/file_builder.h"
#include "profilefile/tests/profile_file_fixtures.h"
#include "profilefile/tests/test_streams.h"
#include "profiles/errors.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"
#include "tests/support/raises.h"

namespace zandel {
namespace {

using testing::Bytes;
using testing::ErrorMatcher;
using testing::FromHex;
using testing::Raises;

// What the table holds after a failed load.
struct TAfter {
  // Names is compared only when this is true; a closed table is checked for its state and field
  // count alone.
  bool Active;
  int Fields;
  std::vector<std::string> Names;  // first field of each record in row order
};

// Size must not exceed the file's length, or the end iterator would lie past the data.
Bytes Cut(const Bytes& File, std::size_t Size) {
  return Bytes(File.begin(), File.begin() + static_cast<long>(Size));
}

// Two complete records let a cut land in the second while the first shows what is kept.
Bytes TwoProfiles() {
  return testing::TFileBuilder(251)
      .Definitions({{"FieldNetName"}, {"FieldPName"}})
      .TypeHeader({1, 1})
      .BeginRecords()
      .Record(0, {"first", "a"})
      .Record(0, {"second", "b"})
      .EndRecords()
      .Bytes();
}

// The type header and record list stay empty because each use here expects the load to fail within
// the definitions.
Bytes WithDefinitions(const std::vector<testing::TDefinition>& Defs) {
  return testing::TFileBuilder(251)
      .Definitions(Defs)
      .TypeHeader({})
      .BeginRecords()
      .EndRecords()
      .Bytes();
}

TEST(ProfileLoadErrors, EachFailureLeavesTheStateItShould) {
  const Bytes two = TwoProfiles();
  // The second record starts 15 bytes before the end (01 02 00 08 06 06 "second" 08 06 01 "b" 00
  // 00).
  const Bytes cutInSecondRecord = Cut(two, two.size() - 5);
  const Bytes noFieldCompleted = Cut(WithDefinitions({{"Only"}}), 4 + 3 + 1 + 6);
  const Bytes secondEntryCut = Cut(WithDefinitions({{"One"}, {"Two"}}), 4 + 3 + 1 + 34 + 5);

  const struct {
    const char* Name;
    Bytes File;
    ErrorMatcher Raised;
    TAfter After;
  } cases[] = {
      {"empty file", {}, Raises<EReadError>("Stream read error"), {true, 7, {"LAN", "LAN"}}},
      {"signature only",
       testing::ToBytes("TPF0"),
       Raises<EReadError>("Stream read error"),
       {true, 7, {"LAN", "LAN"}}},
      {"wrong signature",
       testing::ToBytes("TPF1\x03\xFB\x00\x01\x00"),
       Raises<EReadError>("Invalid stream format"),
       {true, 7, {"LAN", "LAN"}}},
      {"version, then the end",
       FromHex("5450463003FB00"),
       Raises<EReadError>("Stream read error"),
       {true, 7, {"LAN", "LAN"}}},
      {"no definition list",
       FromHex("5450463003FB000201"),
       Raises<EReadError>("Invalid property value"),
       {true, 7, {"LAN", "LAN"}}},
      {"unknown type in the first entry",
       WithDefinitions({{"A", "Bogus"}, {"B"}}),
       Raises<EDatabaseError>("TblVuData: Cannot perform this operation on a closed dataset"),
       {false, 0, {}}},
      {"negative text size in the first entry",
       WithDefinitions({{"A", "String", -3}}),
       Raises<EDatabaseError>("TblVuData: Cannot perform this operation on a closed dataset"),
       {false, 0, {}}},
      {"cut inside the first entry",
       noFieldCompleted,
       Raises<EDatabaseError>("TblVuData: Cannot perform this operation on a closed dataset"),
       {false, 0, {}}},
      {"type that cannot be loaded in the second entry",
       WithDefinitions({{"A"}, {"B", "Cursor"}}),
       Raises<EMemTableError>("Unknown field type (Cursor)"),
       {true, 1, {}}},
      {"cut inside the second entry",
       secondEntryCut,
       Raises<EReadError>("Stream read error"),
       {true, 1, {}}},
      {"cut inside the second record",
       cutInSecondRecord,
       Raises<EReadError>("Stream read error"),
       {true, 2, {"first"}}},
      {"record list never closed",
       Cut(two, two.size() - 1),
       Raises<EReadError>("Stream read error"),
       {true, 2, {"first", "second"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemTable table("TblVuData");
    DefineProfileFields(table.FieldDefs);
    table.OpenTable();
    testing::AddProfile(table, "x");
    testing::AddProfile(table, "y");
    TBinaryStreamFormat format;
    TMemoryStream in(c.File);
    EXPECT_THAT([&] { LoadTableFromStream(table, in, &format); }, c.Raised);
    EXPECT_EQ(table.IsActive(), c.After.Active);
    EXPECT_EQ(table.FieldCount(), c.After.Fields);
    if (c.After.Active) {
      EXPECT_EQ(testing::RowNames(table, 0), c.After.Names);
      EXPECT_EQ(table.AtEnd(), c.After.Names.empty());
      EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    }
    EXPECT_EQ(table.RecordOverride(), nullptr);
  }
}

TEST(ProfileLoadErrors, ErrorKinds) {
  TMemTable table("TblVuData");
  DefineProfileFields(table.FieldDefs);
  table.OpenTable();
  TBinaryStreamFormat format;
  TMemoryStream bad(FromHex("5450463103FB00"));
  EXPECT_THROW(LoadTableFromStream(table, bad, &format), EReadError);
  TMemoryStream unknown(WithDefinitions({{"A"}, {"B", "Interface"}}));
  EXPECT_THROW(LoadTableFromStream(table, unknown, &format), EMemTableError);
  TMemoryStream any;
  EXPECT_THAT([&] { LoadTableFromStream(table, any, nullptr); },
              Raises<EMemTableError>("No format specified."));
}

// With no definitions in the file the open table's seven fields stay, and so do its records: the
// new one becomes row 1 with RecordID 1, while the cursor reads "kept" in row 0.
TEST(ProfileLoadErrors, AnEmptyDefinitionListKeepsFieldsAndAppendsRecords) {
  const Bytes file = testing::TFileBuilder(251)
                         .Definitions({})
                         .TypeHeader({1, 1, 1, 1, 1, 1, 1})
                         .BeginRecords()
                         .Record(1, {"WAN", "appended", "1", "2", "3", "4", "5"})
                         .EndRecords()
                         .Bytes();
  TMemTable table("TblVuData");
  DefineProfileFields(table.FieldDefs);
  table.OpenTable();
  testing::AddProfile(table, "kept");
  TBinaryStreamFormat format;
  TMemoryStream in(file);
  LoadTableFromStream(table, in, &format);
  EXPECT_EQ(table.FieldCount(), 7);
  EXPECT_EQ(testing::RowNames(table), (std::vector<std::string>{"kept", "appended"}));
  EXPECT_EQ(table.RowRecord(1).UpdateStatus, 1);
  EXPECT_EQ(table.RowRecord(1).RecordID, 1);
  EXPECT_EQ(table.ReadFieldValue("FieldPName").AsString(), "kept");
}

// The second case declares a text of 0x7FFFFF00 bytes (00 FF FF 7F, low byte first) and supplies
// one. In the first, the valid entry "Ok" matters: a failure in the first entry would surface as
// EDatabaseError, not EReadError.
TEST(ProfileLoadErrors, DamagedFilesCannotAskForHugeMemory) {
  // A text field of two gigabytes would be two gigabytes in every record.
  const struct {
    const char* Name;
    Bytes File;
  } cases[] = {
      {"huge text field", WithDefinitions({{"Ok"}, {"A", "String", 0x7FFFFFFF}})},
      {"huge long text in a record", testing::Concat({testing::ProfileFileHead, FromHex("0101020008"
                                                                                        "0C00FFFF7F"
                                                                                        "41")})},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    TMemTable table("TblVuData");
    DefineProfileFields(table.FieldDefs);
    table.OpenTable();
    TBinaryStreamFormat format;
    TMemoryStream in(file);
    EXPECT_THROW(LoadTableFromStream(table, in, &format), EReadError);
  }
}

}  // namespace
}  // namespace zandel
