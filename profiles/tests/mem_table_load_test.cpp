// The profile file's access to the table: fields made from a file's
// definitions, records filled through the override and appended in bulk, and
// stored records read in row order without moving the cursor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "profiles/errors.h"
#include "profiles/mem_table.h"
#include "profiles/tests/profile_table_fixture.h"
#include "tests/support/raises.h"

namespace zandel::testing {
namespace {

using ::testing::ElementsAre;

// Fills a blank record from the store the way the file reader does.
TRecordPtr FilledRecord(TMemTable& Table, const std::vector<TFieldValue>& Values, int Status) {
  auto record = Table.Store().NewRecord();
  EXPECT_EQ(record->RecordID, -1);
  Table.SetRecordOverride(record.get());
  for (std::size_t i = 0; i < Values.size(); ++i) {
    Table.Field(static_cast<int>(i)).SetValue(Values[i]);
  }
  Table.ClearRecordOverride();
  record->UpdateStatus = Status;
  return record;
}

TEST_F(ProfileTable, LoadedRecordsFollowFileOrderAfterTheRebuild) {
  Table.OpenTable();
  AddProfile("old");
  Table.ShutTable();  // a load discards what the table held
  Table.OpenTable();

  std::lock_guard lock(Table.Store());  // held by the load; field writes take it again
  Table.BeginLoadState();
  const char* const names[] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) {
    TMemRecord& stored = Table.AppendLoadedRecord(
        FilledRecord(Table, {"LAN", names[i], "10.0.0.1"}, i == 1 ? UsModified : UsUnmodified));
    EXPECT_EQ(stored.RecordID, i);
    EXPECT_EQ(stored.UniqueID, i);
  }
  // Appended to the store only: the row order and the cursor wait for the rebuild.
  EXPECT_EQ(Table.RowCount(), 0);
  EXPECT_TRUE(Table.AtEnd());

  Table.RebuildRowOrder();
  Table.EndLoadState();
  Table.MoveFirst();
  EXPECT_EQ(Table.State(), TDataSetState::dsBrowse);
  EXPECT_THAT(RowNames(), ElementsAre("first", "second", "third"));
  EXPECT_EQ(CurrentName(), "first");
  EXPECT_FALSE(Table.AtEnd());
  EXPECT_EQ(Table.RowRecord(1).UpdateStatus, UsModified);
  EXPECT_TRUE(Value("FieldMask").IsNull());  // values the file did not give stay null
}

TEST_F(ProfileTable, TheLoadPathTakesNewSlotsAndTheRebuildSkipsDeletedRecords) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  ASSERT_TRUE(Table.FindByValue("FieldPName", "A"));
  Table.DeleteCurrent();  // slot 0 is free

  Table.BeginLoadState();
  EXPECT_EQ(Table.AppendLoadedRecord(FilledRecord(Table, {"", "C"}, UsUnmodified)).RecordID, 2);
  Table.AppendLoadedRecord(FilledRecord(Table, {"", "gone"}, UsDeleted));
  Table.EndLoadState();
  Table.RebuildRowOrder();
  Table.MoveFirst();
  EXPECT_THAT(RowNames(), ElementsAre("B", "C"));
  EXPECT_EQ(CurrentName(), "B");
}

// A load into an empty table places its records as it takes them, with the
// find keys it made; a deleted record among them, or a change between the
// load and the rebuild, leaves the rebuild to walk the store.
TEST_F(ProfileTable, ALoadIntoAnEmptyTableListsAndFindsWhatTheRebuildWould) {
  Table.KeepFindKeys("FieldPName");
  const struct {
    const char* Case;
    std::vector<int> Statuses;
    bool AddBeforeTheRebuild;
    std::vector<std::string> Rows;
  } cases[] = {
      {"every record", {UsUnmodified, UsModified, UsUnmodified}, false, {"n0", "n1", "n2"}},
      {"a deleted one", {UsUnmodified, UsDeleted, UsUnmodified}, false, {"n0", "n2"}},
      {"the last deleted", {UsUnmodified, UsUnmodified, UsDeleted}, false, {"n0", "n1"}},
      {"an add before the rebuild", {UsUnmodified, UsUnmodified}, true, {"n0", "n1", "added"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Table.OpenTable();
    {
      std::lock_guard lock(Table.Store());
      Table.BeginLoadState();
      for (std::size_t i = 0; i < c.Statuses.size(); ++i) {
        Table.AppendLoadedRecord(
            FilledRecord(Table, {"LAN", "n" + std::to_string(i)}, c.Statuses[i]));
      }
      Table.EndLoadState();
      if (c.AddBeforeTheRebuild) {
        AddProfile("added");
      }
      Table.RebuildRowOrder();
    }
    Table.MoveFirst();
    EXPECT_THAT(RowNames(), ::testing::ElementsAreArray(c.Rows));
    for (std::size_t row = 0; row < c.Rows.size(); ++row) {
      ASSERT_TRUE(Table.FindByValue("FieldPName", c.Rows[row]));
      EXPECT_EQ(Table.CursorPosition(), static_cast<int>(row));
    }
    EXPECT_FALSE(Table.FindByValue("FieldPName", "n9"));
    Table.ShutTable();
  }
}

TEST_F(ProfileTable, TheRebuildPullsAPastTheEndCursorBackToTheLastRecord) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  Table.MoveNext();
  ASSERT_EQ(Table.CursorPosition(), 1);
  Table.RowRecord(1).UpdateStatus = UsDeleted;
  Table.RebuildRowOrder();
  EXPECT_EQ(Table.RowCount(), 1);
  EXPECT_EQ(Table.CursorPosition(), 0);
}

TEST_F(ProfileTable, DeletingAfterARebuildFindsTheCurrentRecordWhereItNowStands) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  AddProfile("C");
  ASSERT_TRUE(Table.FindByValue("FieldPName", "C"));
  Table.RowRecord(0).UpdateStatus = UsDeleted;
  Table.RebuildRowOrder();  // C moves from position 2 to 1
  Table.DeleteCurrent();
  EXPECT_THAT(RowNames(), ElementsAre("B"));
  EXPECT_EQ(CurrentName(), "B");
}

TEST_F(ProfileTable, WritingThroughTheOverrideStillNeedsAnEditOrInsertState) {
  Table.OpenTable();
  auto record = Table.Store().NewRecord();
  Table.SetRecordOverride(record.get());
  EXPECT_THROW(Table.Field(1).SetValue("x"), EDatabaseError);
  Table.BeginLoadState();
  Table.Field(1).SetValue("a name longer than twenty-five bytes");
  EXPECT_EQ(Table.Field(1).AsString(), "a name longer than twenty");
  Table.ClearRecordOverride();
  EXPECT_TRUE(Table.Field(1).IsNull());  // the record buffer was not touched
  Table.EndLoadState();
}

TEST_F(ProfileTable, ReadingRowsThroughTheOverrideLeavesTheCursor) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  Table.StartEdit();
  Table.WriteFieldValue("FieldAddress", "1.1.1.1");
  EXPECT_THAT(RowNames(), ElementsAre("A", "B"));
  EXPECT_EQ(Table.State(), TDataSetState::dsEdit);
  EXPECT_EQ(Table.CursorPosition(), 0);
  EXPECT_EQ(Value("FieldAddress").AsString(), "1.1.1.1");
}

// A file may define fields of any loadable type; each keeps the value it is
// given so that the value saves back unchanged.
TEST(MemTableFields, FieldsMadeFromAFileKeepTheirAttributesAndValues) {
  TMemTable table("TblVuData");
  TField& name = table.CreateField("Name", TFieldType::ftString, 10, true);
  name.DisplayLabel = "Profile";
  name.DisplayWidth = 12;
  name.ReadOnly = true;
  name.FieldKind = TFieldKind::fkInternalCalc;
  name.EditMask = "!aaa";
  name.DefaultExpression = "'x'";
  const struct {
    TFieldType Type;
    TFieldValue Value;
  } others[] = {
      {TFieldType::ftInteger, std::int64_t{-70000}},
      {TFieldType::ftBoolean, true},
      {TFieldType::ftFloat, 1.5},
      {TFieldType::ftCurrency, TCurrency{123456}},
      {TFieldType::ftDateTime, 45000.25},
      {TFieldType::ftWideString, std::u16string(u"\uD55C")},
      {TFieldType::ftBlob, std::string("\0\1\2 bytes", 9)},
  };
  for (const auto& other : others) {
    table.CreateField("F" + std::to_string(table.FieldCount()), other.Type, 0);
  }
  table.OpenTable();

  // The definitions are rebuilt from the fields, in field order.
  ASSERT_EQ(table.FieldDefs.Count(), 8);
  EXPECT_EQ(table.FieldDefs[0].Name, "Name");
  EXPECT_EQ(table.FieldDefs[0].Size, 10);
  EXPECT_TRUE(table.FieldDefs[0].Required);
  EXPECT_EQ(table.FieldDefs[4].DataType, TFieldType::ftCurrency);
  EXPECT_EQ(table.Field(0).DisplayName(), "Profile");

  std::vector<TFieldValue> values = {"home"};
  for (const auto& other : others) {
    values.push_back(other.Value);
  }
  table.AddRecordValues(values);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(table.Field(static_cast<int>(i)).Value(), values[i]) << i;
  }
  EXPECT_TRUE(table.FindByValue("f4", TCurrency{123456}));
  EXPECT_FALSE(table.FindByValue("F4", TCurrency{123457}));
  EXPECT_EQ(table.Field(1).Value().AsInteger(), -70000);
  // Read as text like ReadFieldValue(...).AsString(): a text in place, an
  // integer in its decimal form, another form refused.
  EXPECT_EQ(table.ReadFieldText("name"), "home");
  EXPECT_EQ(table.ReadFieldText("F1"), "-70000");
  EXPECT_THROW(table.ReadFieldText("F3"), EVariantTypeCastError);

  // Fields a file made outlive a close; only DestroyFields removes them.
  EXPECT_THROW(table.DestroyFields(), EDatabaseError);
  table.ShutTable();
  EXPECT_EQ(table.FieldCount(), 8);
  EXPECT_EQ(table.Field(0).DisplayLabel, "Profile");
  EXPECT_TRUE(table.Field(0).IsNull());
  table.DestroyFields();
  table.FieldDefs.Clear();
  EXPECT_THROW(table.OpenTable(), EMemTableError);
}

TEST(MemTableFields, ValuesConvertOnlyWhereTheFormAllows) {
  EXPECT_EQ(TFieldValue(std::int64_t{42}).AsString(), "42");
  EXPECT_EQ(TFieldValue(std::int64_t{3}).AsFloat(), 3.0);
  EXPECT_NE(TFieldValue(""), TFieldValue::Null());
  const struct {
    TFieldValue Value;
    const char* Message;
  } cases[] = {
      {TFieldValue::Null(), "Could not convert variant of type (Null) into type (String)"},
      {TFieldValue(true), "Could not convert variant of type (Boolean) into type (String)"},
      {TFieldValue(2.5), "Could not convert variant of type (Double) into type (String)"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { (void)c.Value.AsString(); }, Raises<EVariantTypeCastError>(c.Message));
  }
  EXPECT_THROW((void)TFieldValue("1").AsInteger(), EVariantTypeCastError);
}

TEST_F(ProfileTable, AStringFieldTakesIntegersAsTextAndRejectsOtherForms) {
  Table.OpenTable();
  Table.AddRecordValues({"LAN", std::int64_t{12345}});
  EXPECT_EQ(CurrentName(), "12345");
  Table.StartEdit();
  EXPECT_THROW(Table.WriteFieldValue("FieldPName", 1.5), EVariantTypeCastError);
  EXPECT_EQ(CurrentName(), "12345");
}

}  // namespace
}  // namespace zandel::testing
