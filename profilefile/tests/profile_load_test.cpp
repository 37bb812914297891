/*
 * Loads well-formed files, checks the fields, records and cursor they produce, and in several
 * tests saves the table again to compare the bytes. The files come from the fixtures, from a
 * builder, or from raw writer calls where a test needs a form the builder's defaults do not give.
 * Most tests share a fixture whose table is already open with the seven profile fields, so a load
 * has something to replace; others load into a table with no fields at all and rely on the file to
 * define them. The last two tests leave profiles aside and check how each field type keeps its
 * value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/file_builder.h"
#include "profilefile/tests/profile_file_fixtures.h"
#include "profilefile/tests/test_streams.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {
namespace {

using testing::Bytes;
using testing::FromHex;
using Row = std::vector<TFieldValue>;

// Table and Format live for one test, so a Save after a Load uses the same format object and code
// page that read the file.
class ProfileLoad : public ::testing::Test {
 public:
  ProfileLoad() {
    DefineProfileFields(Table.FieldDefs);
    Table.OpenTable();
    // The Korean test texts are bytes of code page 949, while the file holds them as UTF-8 or
    // UTF-16; with another code page they would not come back as the same bytes.
    Format.CodePage = 949;
  }

  void Load(const Bytes& File) {
    TMemoryStream in(File);
    LoadTableFromStream(Table, in, &Format);
  }

  Bytes Save() {
    TMemoryStream out;
    SaveTableToStream(Table, out, &Format);
    return out.Bytes();
  }

  TMemTable Table{"TblVuData"};
  TBinaryStreamFormat Format;
};

// The two old rows must be gone after the load. RecordID 0 for the loaded row shows that numbering
// starts again, and a FieldDefs count of 7 shows that the file's definitions replaced the earlier
// seven instead of joining them.
TEST_F(ProfileLoad, TheExampleReplacesTheTableAndSavesBackUnchanged) {
  testing::AddProfile(Table, "old one");
  testing::AddProfile(Table, "old two");
  Load(testing::WorkedExample);

  ASSERT_EQ(Table.FieldCount(), 7);
  EXPECT_EQ(Table.Field(5).FieldName(), "fieldDNS1");
  EXPECT_EQ(Table.Field(0).Size(), 25);
  EXPECT_EQ(Table.Field(6).Size(), 15);
  EXPECT_EQ(Table.Field(2).DisplayWidth, 15);
  EXPECT_EQ(Table.FieldDefs.Count(), 7);
  ASSERT_EQ(Table.RowCount(), 1);
  EXPECT_EQ(Table.RowRecord(0).RecordID, 0);
  EXPECT_EQ(Table.RowRecord(0).UpdateStatus, 0);
  EXPECT_FALSE(Table.AtEnd());
  // The field is named "fieldDNS1" in the file, so this lookup also shows that field names match
  // without regard to case.
  EXPECT_EQ(Table.ReadFieldValue("FieldDNS1").AsString(), "198.51.100.1");
  EXPECT_EQ(Table.ReadFieldValue("FieldNetName").AsString(), "Local Area Connection");
  EXPECT_EQ(Table.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Format.FormatVersion(), 251);

  EXPECT_EQ(Save(), testing::WorkedExample);
}

// The definitions alone are enough to clear the table: the old row goes even though the file
// brings no record to take its place.
TEST_F(ProfileLoad, TheEmptyTableFile) {
  testing::AddProfile(Table, "old");
  Load(testing::EmptyTableFile);
  EXPECT_TRUE(Table.IsActive());
  EXPECT_EQ(Table.FieldCount(), 7);
  EXPECT_EQ(Table.RowCount(), 0);
  EXPECT_TRUE(Table.AtEnd());
  EXPECT_EQ(Save(), testing::EmptyTableFile);
}

TEST_F(ProfileLoad, StatusesNullsKoreanAndOrderSurviveARoundTrip) {
  testing::AddProfile(Table, "\xBB\xE7\xB9\xAB\xBD\xC7");
  testing::AddProfile(Table, "two");
  testing::AddProfile(Table, "three");
  // Three values for seven fields; the remaining four stay null, so this row mixes nulls with a
  // text.
  Table.AddRecordValues({TFieldValue::Null(), "nulls", TFieldValue::Null()});
  ASSERT_TRUE(Table.FindByValue("FieldPName", "two"));
  Table.StartEdit();
  // An empty text is a value and not a null, and posting the edit gives row 1 the status 1 that is
  // checked after the load.
  Table.WriteFieldValue("FieldMask", "");
  Table.PostRecord();
  const Bytes first = Save();
  const auto before = testing::RowValues(Table);

  // This table has no fields and is not opened; the load has to create the fields from the file
  // and open it.
  TMemTable other("TblVuData");
  TMemoryStream in(first);
  LoadTableFromStream(other, in, &Format);
  EXPECT_EQ(testing::RowValues(other), before);
  EXPECT_EQ(other.RowRecord(1).UpdateStatus, 1);
  EXPECT_EQ(other.RowRecord(0).UpdateStatus, 0);
  EXPECT_TRUE(testing::RowValues(other)[3][0].IsNull());
  // Reads the current record, which after a load is the first row.
  EXPECT_EQ(other.ReadFieldValue("FieldPName").AsString(), "\xBB\xE7\xB9\xAB\xBD\xC7");

  TMemoryStream again;
  SaveTableToStream(other, again, &Format);
  EXPECT_EQ(again.Bytes(), first);
}

// A file of many buffers' length, whose records stand across the buffer's
// ends, mix the forms a value takes (short texts, empty ones, Korean UTF-8,
// statuses beyond a byte) and loads back to the same bytes.
TEST_F(ProfileLoad, AFileOfManyBuffersSavesBackByteForByte) {
  testing::TFileBuilder b(251);
  std::vector<testing::TDefinition> defs;
  for (const char* name : {"FieldNetName", "FieldPName", "FieldAddress", "FieldMask",
                           "FieldGateway", "fieldDNS1", "FieldDNS2"}) {
    // The sixth letter picks the size: 'N' in FieldNetName and 'P' in FieldPName give 25, while
    // 'A', 'M', 'G' and 'D' give 15.
    defs.push_back({name, "String", name[5] == 'N' || name[5] == 'P' ? 25 : 15});
  }
  b.Definitions(defs).TypeHeader({1, 1, 1, 1, 1, 1, 1}).BeginRecords();
  // Used in turn by record number: record 2 gets 300, which does not fit in a byte, record 3 gets
  // a negative value, and record 6 gets statuses[1], which is 1.
  const int statuses[] = {0, 1, 300, -5, 2};
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    // Each text must fit its field, since a load cuts longer ones and the saved bytes would then
    // differ. The run of 'p' is at most 25 long (i % 26) for a field of 25, and "10.0.2999" takes
    // 9 of 15.
    b.Record(statuses[i % 5],
             {i % 7 == 0 ? std::string("\xB7\xCE\xC4\xC3 ") + n : "Local Area Connection",
              std::string(static_cast<std::size_t>(i % 26), 'p'), "10.0." + n, "", "255.0.0.0", n,
              i % 3 == 0 ? std::string() : "8.8.8.8"});
  }
  b.EndRecords();
  const Bytes file = b.Bytes();
  // Keeps the test meaningful: at the default buffer size of 16384 the file has to be longer than
  // 81920 bytes, so buffers are refilled many times.
  ASSERT_GT(file.size(), 5u * 16384);

  Load(file);
  ASSERT_EQ(Table.RowCount(), 3000);
  EXPECT_EQ(Table.RowRecord(2).UpdateStatus, 300);
  EXPECT_EQ(Table.RowRecord(6).UpdateStatus, 1);
  EXPECT_EQ(Save(), file);
}

// The file's two fields take the place of the seven, and the size in a definition limits what is
// kept, not what is read: "abcdefgh" is read whole and stored as "abcde", and the value after it
// is still found.
TEST_F(ProfileLoad, TheFileDefinesTheFieldsAndCutsLongTexts) {
  const Bytes file = testing::TFileBuilder(251)
                         .Definitions({{"fieldDNS1", "String", 5}, {"Other", "String", 3}})
                         .TypeHeader({1, 1})
                         .BeginRecords()
                         .Record(0, {"abcdefgh", "\xBB\xE7\xB9\xAB"})
                         .EndRecords()
                         .Bytes();
  Load(file);
  ASSERT_EQ(Table.FieldCount(), 2);
  EXPECT_EQ(Table.Field(0).FieldName(), "fieldDNS1");
  EXPECT_EQ(Table.ReadFieldValue("fieldDNS1").AsString(), "abcde");
  // The cut counts bytes and may fall inside a double-byte character.
  EXPECT_EQ(Table.ReadFieldValue("Other").AsString(), "\xBB\xE7\xB9");
}

// Each version is loaded into a new table without fields, and the results must agree whatever the
// layout, save for the record status.
TEST_F(ProfileLoad, EveryOlderLayout) {
  for (const int version : {100, 150, 229, 248, 249, 250, 251}) {
    SCOPED_TRACE(version);
    const Bytes file = testing::TFileBuilder(version)
                           .Definitions({{"FieldNetName", "String", 25}, {"FieldPName"}})
                           .TypeHeader({1, 1})
                           .BeginRecords()
                           .Record(1, {"LAN", "home"})
                           .Record(0, {"WAN", "\xBB\xE7"})
                           .EndRecords()
                           .Bytes();
    TMemTable table("TblVuData");
    TBinaryStreamFormat format;
    format.CodePage = 949;
    TMemoryStream in(file);
    LoadTableFromStream(table, in, &format);
    EXPECT_EQ(format.FormatVersion(), version);
    ASSERT_EQ(table.FieldCount(), 2);
    EXPECT_EQ(table.Field(1).FieldKind, TFieldKind::fkData);
    EXPECT_EQ(table.Field(1).DefaultExpression, "");
    EXPECT_EQ(testing::RowValues(table), (std::vector<Row>{{"LAN", "home"}, {"WAN", "\xBB\xE7"}}));
    // Status 1 is given to the builder for each version, but it reaches the table only from 230
    // on: 229 loads as 0 and 248 as 1.
    EXPECT_EQ(table.RowRecord(0).UpdateStatus, version >= 230 ? 1 : 0);
  }
}

// The definitions are written field by field to set labels, masks, flags and defaults. The record
// is then completed with raw bytes, so that the value forms are fixed by the test.
TEST_F(ProfileLoad, WideTextsTrailingBytesAndKindNames) {
  testing::TFileBuilder b(251);
  b.Writer().BeginList();
  for (const char* kind : {"Data", "Lookup", "Nonsense"}) {
    b.Writer().PutString(std::string("F") + kind);
    b.Writer().PutString("String");
    b.Writer().PutInteger(10);
    b.Writer().PutString("Label");
    b.Writer().PutString("!99;0");
    b.Writer().PutInteger(0);
    // These two flags are Required and ReadOnly; both are set, so the test does not tell their
    // order.
    b.Writer().PutFlag(true);
    b.Writer().PutFlag(true);
    b.Writer().PutString(kind);
    b.Writer().PutString("'x'");
  }
  b.Writer().EndList();
  // The index definition list has to be present even when empty, between the field definitions and
  // the type header.
  b.Writer().BeginList();
  b.Writer().EndList();
  b.TypeHeader({1, 1, 1}).BeginRecords();
  b.Writer().BeginList();
  b.Writer().PutInteger(0);
  // The null flag of the first value: false means a value follows. The raw bytes below therefore
  // start with the value itself.
  b.Writer().PutFlag(false);
  Bytes file = b.Bytes();
  // A UTF-16 text, a value for the lookup field that is read and dropped, a null.
  const Bytes rest = FromHex(
      "12020000004100ACC0"
      "0806024142"
      "09"
      "00"
      "00"
      "DEADBEEF");
  // 12 opens a wide text of 2 characters, 'A' and U+C0AC with the low byte first. Then 08 and the
  // text "AB" belong to the lookup field, 09 is a null, and 00 00 ends the record and the list.
  // The last four bytes lie beyond the table's end and must be ignored.
  file.insert(file.end(), rest.begin(), rest.end());
  Load(file);

  ASSERT_EQ(Table.FieldCount(), 3);
  EXPECT_EQ(Table.Field(1).FieldKind, TFieldKind::fkLookup);
  // The unknown kind "Nonsense" falls back to a data field instead of failing the load.
  EXPECT_EQ(Table.Field(2).FieldKind, TFieldKind::fkData);
  EXPECT_EQ(Table.Field(0).DisplayLabel, "Label");
  EXPECT_EQ(Table.Field(0).EditMask, "!99;0");
  EXPECT_TRUE(Table.Field(0).Required);
  EXPECT_TRUE(Table.Field(0).ReadOnly);
  EXPECT_EQ(Table.Field(0).DefaultExpression, "'x'");
  // One entry per field in the file: the field's index, or -1 where the value is read only to get
  // past it. Without that read the null after it would be taken from the wrong place.
  EXPECT_EQ(Format.LoadMap, (std::vector<int>{0, -1, 2}));
  EXPECT_EQ(testing::RowValues(Table),
            (std::vector<Row>{{"A\xBB\xE7", TFieldValue::Null(), TFieldValue::Null()}}));
}

TEST(ProfileLoadTypes, EveryLoadableTypeKeepsItsValueForm) {
  TMemTable table("T");
  const std::vector<std::pair<const char*, TFieldType>> fields = {
      {"I", TFieldType::ftInteger},    {"S", TFieldType::ftSmallint},
      {"Wd", TFieldType::ftWord},      {"A", TFieldType::ftAutoInc},
      {"B", TFieldType::ftBoolean},    {"F", TFieldType::ftFloat},
      {"C", TFieldType::ftCurrency},   {"Bcd", TFieldType::ftBCD},
      {"D", TFieldType::ftDate},       {"Tm", TFieldType::ftTime},
      {"Dt", TFieldType::ftDateTime},  {"L", TFieldType::ftLargeint},
      {"W", TFieldType::ftWideString}, {"M", TFieldType::ftMemo},
      {"By", TFieldType::ftBytes},     {"G", TFieldType::ftGuid},
      {"Fx", TFieldType::ftFixedChar}, {"Ts", TFieldType::ftTimeStamp},
  };
  // Every other loadable type holds a text.
  const std::vector<TFieldType> textTypes = {
      TFieldType::ftVarBytes,    TFieldType::ftBlob,       TFieldType::ftGraphic,
      TFieldType::ftFmtMemo,     TFieldType::ftParadoxOle, TFieldType::ftDBaseOle,
      TFieldType::ftTypedBinary, TFieldType::ftADT,        TFieldType::ftArray,
      TFieldType::ftHugeBlob,    TFieldType::ftHugeClob,   TFieldType::ftFMTBcd};
  for (const auto& [name, type] : fields) {
    // Only the wide string is given a size; its value must fit within 20.
    table.CreateField(name, type, type == TFieldType::ftWideString ? 20 : 0);
  }
  for (const TFieldType type : textTypes) {
    table.CreateField(std::to_string(static_cast<int>(type)) + "X", type, 0);
  }
  table.OpenTable();
  // The order follows the fields list above, one value for each. TCurrency counts ten-thousandths,
  // so 15000 is 1.5 and -1 is the smallest negative amount.
  Row values = {std::int64_t{-100000},
                std::int64_t{-5},
                std::int64_t{65535},
                std::int64_t{7},
                true,
                0.1,
                TCurrency{15000},
                TCurrency{-1},
                45291.0,
                0.75,
                45291.5,
                1e15,
                std::u16string(u"A\uC0AC"),
                "memo text",
                "\x01\x02",
                "{0000}",
                "fixed",
                "2024-01-01"};
  // The length 8 is needed because the text has a zero byte at its second place; without it the
  // string would end after \xFF.
  values.insert(values.end(), textTypes.size(), TFieldValue(std::string("\xFF\0 bytes", 8)));
  table.AddRecordValues(values);
  table.AddRecordValues({});  // all null

  // The wide text goes out as its UTF-8 bytes taken for 8-bit text, which
  // comes back whole only where every byte is a character of the code page.
  TBinaryStreamFormat format;
  // U+C0AC is EC 82 AC in UTF-8, and code page 1252 has a character for each of these three bytes,
  // so the wide text survives.
  format.CodePage = 1252;
  TMemoryStream first;
  SaveTableToStream(table, first, &format);

  TMemTable loaded("T");
  TMemoryStream in(first.Bytes());
  LoadTableFromStream(loaded, in, &format);
  ASSERT_EQ(loaded.FieldCount(), table.FieldCount());
  for (int i = 0; i < loaded.FieldCount(); ++i) {
    EXPECT_EQ(loaded.Field(i).DataType(), table.Field(i).DataType());
  }
  const auto rows = testing::RowValues(loaded);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], values);
  // A default-made TFieldValue is null, so this row stands for the record added without values.
  EXPECT_EQ(rows[1], Row(values.size()));
  TMemoryStream again;
  SaveTableToStream(loaded, again, &format);
  EXPECT_EQ(again.Bytes(), first.Bytes());
}

// A zero loads as null for a date as well as for a time, but any other number is kept.
TEST(ProfileLoadTypes, ZeroDatesLoadAsNullAndCurrencyIsScaled) {
  testing::TFileBuilder b(251);
  b.Definitions({{"D", "Date", 0}, {"T", "Time", 0}, {"C", "Currency", 0}});
  b.TypeHeader({9, 10, 7}).BeginRecords();
  b.Writer().BeginList();
  b.Writer().PutInteger(0);
  b.Writer().PutFlag(false);
  b.Writer().PutExtended(0.0);
  b.Writer().PutFlag(false);
  b.Writer().PutExtended(0.5);
  b.Writer().PutFlag(false);
  b.Writer().PutExtended(0.5);
  b.Writer().EndList();
  b.Writer().BeginList();
  b.Writer().PutInteger(0);
  b.Writer().PutFlag(false);
  b.Writer().PutInteger(3);  // an integer where a float is expected
  b.Writer().PutFlag(false);
  b.Writer().PutExtended(0.0);
  b.Writer().PutFlag(false);
  b.Writer().PutExtended(1.23456);  // to the nearest ten-thousandth
  b.Writer().EndList();
  b.EndRecords();
  TMemTable table("T");
  TBinaryStreamFormat format;
  TMemoryStream in(b.Bytes());
  LoadTableFromStream(table, in, &format);
  // Currency is multiplied by 10000 and rounded: 0.5 gives 5000, and 1.23456 gives 12345.6 and so
  // 12346. The integer 3 is accepted for the date and becomes 3.0.
  EXPECT_EQ(testing::RowValues(table),
            (std::vector<Row>{{TFieldValue::Null(), 0.5, TCurrency{5000}},
                              {3.0, TFieldValue::Null(), TCurrency{12346}}}));
}

}  // namespace
}  // namespace zandel
