/*
 * Saves tables to memory and checks the bytes written, mostly against the fixtures or short hex
 * patterns, and sometimes by loading them back. The shared fixture starts from an open, empty
 * profile table and a format with default options; tests add or edit rows, change options and save
 * again. Besides the bytes, the tests check what a save must leave alone, such as the cursor and
 * the table's state, and what the format reports afterwards, such as its map of saved fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/stream_errors.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/profile_file_fixtures.h"
#include "profilefile/tests/test_streams.h"
#include "profiles/errors.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"
#include "tests/support/raises.h"

namespace zandel {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::FromHex;
using testing::Raises;

// Finds the bytes at any offset, so a pattern should include its flag and length bytes to be
// distinctive.
bool Contains(const Bytes& Haystack, const Bytes& Needle) {
  return std::search(Haystack.begin(), Haystack.end(), Needle.begin(), Needle.end()) !=
         Haystack.end();
}

class ProfileSave : public ::testing::Test {
 public:
  ProfileSave() {
    DefineProfileFields(Table.FieldDefs);
    Table.OpenTable();
    Format.CodePage = 949;
  }

  // A new stream for each call, so two saves in one test can be compared directly.
  Bytes Save() {
    TMemoryStream stream;
    SaveTableToStream(Table, stream, &Format);
    return stream.Bytes();
  }

  // The bytes from the record list on.
  Bytes Records() {
    // Cutting by the fixed head's length holds only while the fields and the definition options
    // are unchanged, as the head then has the same 371 bytes.
    const Bytes all = Save();
    return Bytes(all.begin() + static_cast<long>(testing::ProfileFileHead.size()), all.end());
  }

  TMemTable Table{"TblVuData"};
  TBinaryStreamFormat Format;
};

TEST_F(ProfileSave, EmptyTableAndTheOneProfileExample) {
  // 371 bytes of head and 2 for the empty record list. The example's record adds 112, which makes
  // 485.
  EXPECT_EQ(testing::EmptyTableFile.size(), 373u);
  EXPECT_EQ(Save(), testing::EmptyTableFile);

  testing::AddExampleProfile(Table);
  const Bytes file = Save();
  EXPECT_EQ(file.size(), 485u);
  EXPECT_EQ(file, testing::WorkedExample);
}

TEST_F(ProfileSave, KoreanTextsUseTheUtf8Form) {
  testing::AddProfile(Table, "\xBB\xE7\xB9\xAB\xBD\xC7");  // three syllables, six bytes
  testing::AddProfile(Table, "office");
  const Bytes records = Records();
  EXPECT_TRUE(Contains(records, FromHex("081409000000EC82ACEBACB4EC8BA4")));
  EXPECT_TRUE(Contains(records, FromHex("0806066F6666696365")));
  // Per record 4 bytes (list, status, list end), per field 3 and the text's
  // length, or 6 and the UTF-8 length.
  const std::size_t otherFields = 4 + 6 * 3 + (3 + 8 + 9 + 10 + 9 + 0);
  // otherFields is 4 + 18 + 39 = 61. The Korean record takes 61 + 15 = 76 bytes and "office" 61 +
  // 9 = 70; with the 2 bytes of the record list that makes 148.
  EXPECT_EQ(records.size(), 2 + (otherFields + 6 + 9) + (otherFields + 3 + 6));
}

TEST_F(ProfileSave, EditedProfileCarriesStatusOne) {
  testing::AddProfile(Table, "home");
  testing::AddProfile(Table, "work");
  ASSERT_TRUE(Table.FindByValue("FieldPName", "home"));
  Table.StartEdit();
  // Writing the text it already holds still marks the record modified.
  Table.WriteFieldValue("FieldAddress", "10.0.0.1");
  Table.PostRecord();

  const Bytes records = Records();
  // The first 01 opens the record list and the second the record; 02 01 is the status. "home" is
  // the first row, so its bytes must stand at the very start.
  const Bytes home =
      Concat({FromHex("01010201"), FromHex("0806034C414E"), FromHex("080604686F6D65")});
  const Bytes work =
      Concat({FromHex("010200"), FromHex("0806034C414E"), FromHex("080604776F726B")});
  EXPECT_TRUE(std::equal(home.begin(), home.end(), records.begin()));
  EXPECT_TRUE(Contains(records, work));
  // The empty DNS field is a not-null empty text.
  EXPECT_TRUE(Contains(records, FromHex("08060000")));
}

TEST_F(ProfileSave, RecordsFollowTheRowOrder) {
  for (const char* name : {"one", "two", "three"}) {
    testing::AddProfile(Table, name);
  }
  ASSERT_TRUE(Table.FindByValue("FieldPName", "two"));
  Table.DeleteCurrent();
  testing::AddProfile(Table, "four");  // takes the freed slot of "two"

  // Loads the file into a separate table, so the names show the order in the file and not that of
  // Table.
  const auto namesOf = [this](const Bytes& File) {
    TMemTable loaded("TblVuData");
    TMemoryStream in(File);
    LoadTableFromStream(loaded, in, &Format);
    return testing::RowNames(loaded);
  };
  EXPECT_EQ(namesOf(Save()), (std::vector<std::string>{"one", "three", "four"}));
  // Without the index, records go out in slot order, where "four" sits in the place "two" left.
  Format.sfUsingIndex.Exclude(TsfUsingIndex::sfSaveUsingIndex);
  EXPECT_EQ(namesOf(Save()), (std::vector<std::string>{"one", "four", "three"}));
}

// The cursor is put on the last row first, so a save that moved it while walking the records would
// show up here.
TEST_F(ProfileSave, LeavesTheTableAsItWas) {
  testing::AddProfile(Table, "one");
  testing::AddProfile(Table, "two");
  ASSERT_TRUE(Table.FindByValue("FieldPName", "two"));
  Save();
  EXPECT_EQ(Table.ReadFieldValue("FieldPName").AsString(), "two");
  EXPECT_EQ(Table.State(), TDataSetState::dsBrowse);
  EXPECT_FALSE(Table.AtEnd());
  EXPECT_EQ(Table.RecordOverride(), nullptr);
  EXPECT_EQ(Format.SavedCount, 2);
  EXPECT_TRUE(Format.SavedCompletely);
}

TEST_F(ProfileSave, BufferSizeHasAFloorAndNoEffectOnTheBytes) {
  EXPECT_EQ(Format.BufferSize(), 16384);
  Format.SetBufferSize(100);
  EXPECT_EQ(Format.BufferSize(), 16384);
  EXPECT_EQ(Format.Version(), "3.00");
  // The 300 records bring the file to 20663 bytes, more than one buffer of 16384. The larger
  // buffer set below holds it whole, so the two saves are written out in different portions.
  for (int i = 0; i < 300; ++i) {
    testing::AddProfile(Table, std::to_string(i) + "p");
  }
  const Bytes small = Save();
  ASSERT_GT(small.size(), 16384u);
  Format.SetBufferSize(1 << 20);
  EXPECT_EQ(Save(), small);
}

// Which fields a save keeps, by kind, visibility and type.
TEST(ProfileSaveMap, FieldsChosenByKindVisibilityAndBlobOption) {
  // In SaveMap each field has its own index if it is saved and -1 if not. By default calculated,
  // lookup and aggregate fields are left out, while internally calculated, hidden and memo fields
  // are kept.
  TMemTable table("T");
  table.CreateField("Data", TFieldType::ftString, 5);
  table.CreateField("Calc", TFieldType::ftString, 5).FieldKind = TFieldKind::fkCalculated;
  table.CreateField("Look", TFieldType::ftString, 5).FieldKind = TFieldKind::fkLookup;
  table.CreateField("Agg", TFieldType::ftInteger, 0).FieldKind = TFieldKind::fkAggregate;
  table.CreateField("Internal", TFieldType::ftInteger, 0).FieldKind = TFieldKind::fkInternalCalc;
  table.CreateField("Hidden", TFieldType::ftString, 5).Visible = false;
  table.CreateField("Memo", TFieldType::ftMemo, 0);
  table.OpenTable();

  TBinaryStreamFormat format;
  TMemoryStream out;
  SaveTableToStream(table, out, &format);
  EXPECT_EQ(format.SaveMap, (std::vector<int>{0, -1, -1, -1, 4, 5, 6}));

  format.sfNonVisible.Exclude(TsfNonVisible::sfSaveNonVisible);
  format.sfBlobs.Exclude(TsfBlobs::sfSaveBlobs);
  format.sfCalculated.Include(TsfCalculated::sfSaveCalculated);
  SaveTableToStream(table, out, &format);
  EXPECT_EQ(format.SaveMap, (std::vector<int>{0, 1, -1, -1, 4, -1, -1}));
  // Kind names are saved as such; without sfSaveFieldKind every field says "Data".
  EXPECT_TRUE(Contains(out.Bytes(), testing::ToBytes("\x06\x0A"
                                                     "Calculated")));
  format.sfFieldKind.Exclude(TsfFieldKind::sfSaveFieldKind);
  SaveTableToStream(table, out, &format);
  EXPECT_FALSE(Contains(out.Bytes(), testing::ToBytes("Calculated")));
}

TEST_F(ProfileSave, OptionsThatDropWholeParts) {
  testing::AddProfile(Table, "one");
  Format.sfDef.Exclude(TsfDef::sfSaveDef);
  Format.sfDataTypeHeader.Exclude(TsfDataTypeHeader::sfSaveDataTypeHeader);
  const Bytes file = Save();
  // Signature, version, empty definitions, empty index definitions, records.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 13), FromHex("5450463003FB00010001000101"));
  Format.sfData.Exclude(TsfData::sfSaveData);  // unchanged records are left out
  // Also 13 bytes, but here the last one is 00 and closes the record list, where above it was 01
  // and opened a record.
  EXPECT_EQ(Save(), FromHex("5450463003FB000100010001"
                            "00"));
}

TEST_F(ProfileSave, ErrorsBeforeAnythingIsWritten) {
  TMemoryStream stream;
  EXPECT_THAT([&] { SaveTableToStream(Table, stream, nullptr); },
              Raises<EMemTableError>("No format specified."));
  EXPECT_EQ(stream.Size(), 0);

  testing::AddProfile(Table, "one");
  // The head alone is 371 bytes, so a limit of 100 is reached before any record is written.
  testing::TShortWriteStream full(stream, 100);
  EXPECT_THAT([&] { SaveTableToStream(Table, full, &Format); },
              Raises<EWriteError>("Stream write error"));
  EXPECT_EQ(Table.RecordOverride(), nullptr);
  // The failed save must not spoil the next one. The record for "one" is 61 bytes as counted for
  // the Korean texts, plus 3 and the name's 3.
  EXPECT_EQ(Save().size(), testing::EmptyTableFile.size() + 67);
}

}  // namespace
}  // namespace zandel
