/*
 * Pins down which error class and message a failing table operation raises, and what the table
 * keeps afterwards. The first tests run lists of lambdas against the expected errors; later ones
 * provoke a failure and then check state, cursor, row count or slot count. Two hooks on the store
 * force failures that a few ordinary adds would not reach: a replaced text comparison and a preset
 * unique ID counter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "profiles/errors.h"
#include "profiles/mem_table.h"
#include "profiles/tests/profile_table_fixture.h"
#include "tests/support/raises.h"

namespace zandel::testing {
namespace {

const char* const Closed = "TblVuData: Cannot perform this operation on a closed dataset";

TEST_F(ProfileTable, OperationsOnAClosedTableRaiseTheClosedDatasetError) {
  const struct {
    const char* Operation;
    std::function<void(TMemTable&)> Run;
  } cases[] = {
      {"FindByValue", [](TMemTable& T) { T.FindByValue("FieldPName", "home"); }},
      {"StartEdit", [](TMemTable& T) { T.StartEdit(); }},
      {"AddRecordValues", [](TMemTable& T) { T.AddRecordValues({"a"}); }},
      {"DeleteCurrent", [](TMemTable& T) { T.DeleteCurrent(); }},
      {"MoveNext", [](TMemTable& T) { T.MoveNext(); }},
      {"MoveFirst", [](TMemTable& T) { T.MoveFirst(); }},
  };
  // Each call raises and leaves the table closed, so one table serves all the cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Operation);
    EXPECT_THAT([&] { c.Run(Table); }, Raises<EDatabaseError>(Closed));
  }
}

TEST_F(ProfileTable, EachFailureRaisesItsClassAndText) {
  const struct {
    const char* Situation;
    std::function<void(TProfiles&)> Run;
    ErrorMatcher Raised;
  } cases[] = {
      {"open without definitions",
       [](TProfiles& F) {
         F.Table.FieldDefs.Clear();
         F.Table.OpenTable();
       },
       Raises<EMemTableError>("There must be at least one field")},
      {"read of an unknown field",
       [](TProfiles& F) {
         F.Table.OpenTable();
         F.Table.ReadFieldValue("FieldDNS3");
       },
       Raises<EDatabaseError>("TblVuData: Field 'FieldDNS3' not found")},
      {"find on an unknown field",
       [](TProfiles& F) {
         F.Table.OpenTable();
         F.Table.FindByValue("Name", "home");
       },
       Raises<EDatabaseError>("TblVuData: Field 'Name' not found")},
      {"write of an unknown field",
       [](TProfiles& F) {
         F.Table.OpenTable();
         F.AddProfile("home");
         F.Table.StartEdit();
         F.Table.WriteFieldValue("Gateway", "x");
       },
       Raises<EDatabaseError>("TblVuData: Field 'Gateway' not found")},
      {"write outside an edit",
       [](TProfiles& F) {
         F.Table.OpenTable();
         F.AddProfile("home");
         F.Table.WriteFieldValue("FieldMask", "x");
       },
       Raises<EDatabaseError>("TblVuData: Dataset is not in edit mode.")},
      {"post outside an edit",
       [](TProfiles& F) {
         F.Table.OpenTable();
         F.AddProfile("home");
         F.Table.PostRecord();
       },
       Raises<EDatabaseError>("TblVuData: Dataset not in edit or insert mode")},
      {"delete in an empty table",
       [](TProfiles& F) {
         F.Table.OpenTable();
         F.Table.DeleteCurrent();
       },
       Raises<EDatabaseError>("TblVuData: Cannot perform this operation on an empty dataset")},
      {"find under a locale that cannot compare",
       [](TProfiles& F) {
         F.Table.OpenTable();
         F.AddProfile("home");
         // This comparison fails for every pair of texts, so the find raises whatever locales the
         // machine has.
         F.Table.Store().SetTextCompare(
             [](std::string_view, std::string_view) { return platform::TextComparison::Failed; });
         F.Table.FindByValue("FieldPName", "home");
       },
       Raises<EMemTableInvalidLocale>("Invalid locale.")},
      {"unique ID past its limit",
       [](TProfiles& F) {
         F.Table.OpenTable();
         F.Table.Store().SetNextUniqueID(TMemTableCommon::MaxUniqueID);
         F.AddProfile("home");
       },
       Raises<EMemTableFatalError>(
           "Bookmark counter is out of range. Please close and reopen table.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Situation);
    // A fresh fixture for each case, since cases clear the definitions, replace the comparison or
    // move the ID counter.
    TProfiles fixture;
    EXPECT_THAT([&] { c.Run(fixture); }, c.Raised);
  }
}

// A handler for EMemTableError therefore also catches locale and fatal errors, and one for
// EDatabaseError catches all of them.
TEST(MemTableErrors, TheTablesOwnErrorsDescendFromTheDataSetError) {
  EXPECT_THROW(throw EMemTableInvalidLocale("x"), EMemTableLocaleError);
  EXPECT_THROW(throw EMemTableLocaleError("x"), EMemTableError);
  EXPECT_THROW(throw EMemTableFatalError("x"), EMemTableError);
  EXPECT_THROW(throw EMemTableError("x"), EDatabaseError);
}

TEST(MemTableErrors, AnUnnamedTableRaisesTheTextAlone) {
  TMemTable table;
  EXPECT_THAT([&] { table.MoveFirst(); },
              Raises<EDatabaseError>("Cannot perform this operation on a closed dataset"));
}

TEST_F(ProfileTable, TheUniqueIDLimitAppliesOnlyWhenANewSlotPushesPastIt) {
  Table.OpenTable();
  // The counter starts at 2147483598. The first add takes that ID and leaves 2147483599, which is
  // not above the limit; the second takes 2147483599, leaves 2147483600 and raises.
  Table.Store().SetNextUniqueID(TMemTableCommon::MaxUniqueID - 1);
  AddProfile("last allowed");
  EXPECT_EQ(Table.RowCount(), 1);

  // Past the limit the record is already in the store, though not in the row order.
  EXPECT_THROW(AddProfile("one too many"), EMemTableFatalError);
  // StoreRecord raises before StoreInsertBuffer appends to the row order, hence two slots but one
  // row.
  EXPECT_EQ(Table.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Table.Store().SlotCount(), 2);
  EXPECT_EQ(Table.RowCount(), 1);
  EXPECT_EQ(CurrentName(), "last allowed");

  // A reused slot takes no new slot, so the limit does not apply.
  Table.DeleteCurrent();
  // The delete pushed ID 0 on the free-ID stack; this add pops it and returns before the limit
  // test, although the counter rises from 2147483600 to 2147483601.
  EXPECT_NO_THROW(AddProfile("reuses slot 0"));
  EXPECT_EQ(Table.RecordBuffer().RecordID, 0);

  // Nor on the load path.
  EXPECT_NO_THROW(Table.AppendLoadedRecord(Table.Store().NewRecord()));
}

TEST_F(ProfileTable, AFailedAddStoresNothingAndKeepsTheCursor) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  // Puts the cursor on the second row, so that a fall back to the first would show.
  ASSERT_TRUE(Table.FindByValue("FieldPName", "B"));
  // One value more than the seven fields: indexes 0 to 6 are written to the working buffer, and 7
  // raises before anything reaches the store. The saved buffer is then swapped back.
  const std::vector<TFieldValue> eightValues(8, TFieldValue("x"));
  EXPECT_THAT([&] { Table.AddRecordValues(eightValues); },
              Raises<EListError>("List index out of bounds (7)"));
  EXPECT_EQ(Table.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Table.RowCount(), 2);
  EXPECT_EQ(Table.Store().SlotCount(), 2);
  EXPECT_EQ(CurrentName(), "B");
}

TEST_F(ProfileTable, AFailedWriteKeepsTheEditAndItsBuffer) {
  Table.OpenTable();
  AddProfile("A");
  Table.StartEdit();
  Table.WriteFieldValue("FieldMask", "255.255.0.0");
  // The unknown name raises in the field lookup, before a value is set, so the mask written above
  // stays in the buffer.
  EXPECT_THROW(Table.WriteFieldValue("FieldMusk", "0.0.0.0"), EDatabaseError);
  EXPECT_EQ(Table.State(), TDataSetState::dsEdit);
  EXPECT_EQ(Value("FieldMask").AsString(), "255.255.0.0");
  Table.PostRecord();
  // CommitEdit sets this status only while FModified is true, so the failed write did not reset
  // the flag.
  EXPECT_EQ(Table.RowRecord(0).UpdateStatus, UsModified);
}

TEST_F(ProfileTable, AFailedFindKeepsTheCursor) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  // From row 1, a find that moved to "A" in row 0 before failing would show in the cursor.
  Table.MoveNext();
  Table.Store().SetTextCompare(
      [](std::string_view, std::string_view) { return platform::TextComparison::Failed; });
  EXPECT_THROW(Table.FindByValue("FieldPName", "A"), EMemTableInvalidLocale);
  EXPECT_EQ(Table.CursorPosition(), 1);
  EXPECT_EQ(CurrentName(), "B");
  // Nulls compare without the locale.
  EXPECT_FALSE(Table.FindByValue("FieldPName", TFieldValue::Null()));
}

}  // namespace
}  // namespace zandel::testing
