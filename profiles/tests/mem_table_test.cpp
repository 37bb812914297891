/*
 * Puts an in-memory profile table through opening, adding, finding, editing, deleting, walking and
 * clearing, and checks the rows, the cursor and the record bookkeeping after each step. The table
 * starts closed with its field definitions already in place, so a case opens it before adding
 * anything. Field reads go to the record buffer of the current row, while RowRecord and Store
 * reach stored records without moving the cursor. An edit runs from StartEdit through
 * WriteFieldValue to PostRecord, and several cases rest on the difference between buffer and store
 * until then. One case prepares two equal tables instead and compares a single-call read with a
 * plain walk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profiles/errors.h"
#include "profiles/mem_table.h"
#include "profiles/tests/profile_table_fixture.h"
#include "tests/support/raises.h"

namespace zandel::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(ProfileTable, OpensWithOneStringFieldPerDefinitionAndNoRecords) {
  EXPECT_FALSE(Table.IsActive());
  Table.OpenTable();
  ASSERT_TRUE(Table.IsActive());
  EXPECT_EQ(Table.LocaleID(), 1024);
  EXPECT_EQ(Table.SubLanguageID(), 1);
  EXPECT_EQ(Table.LanguageID() + Table.SortID(), 0);

  // In definition order, with sizes in bytes. The small f of fieldDNS1 matters here, because
  // FieldName gives back the spelling of the definition and this comparison is case-sensitive.
  const std::vector<std::pair<std::string, int>> expected = {
      {"FieldNetName", 25}, {"FieldPName", 25}, {"FieldAddress", 15}, {"FieldMask", 15},
      {"FieldGateway", 15}, {"fieldDNS1", 15},  {"FieldDNS2", 15}};
  ASSERT_EQ(Table.FieldCount(), 7);
  for (int i = 0; i < 7; ++i) {
    const TField& field = Table.Field(i);
    SCOPED_TRACE(field.FieldName());
    EXPECT_NE(dynamic_cast<const TStringField*>(&field), nullptr);
    EXPECT_EQ(field.FieldName(), expected[static_cast<std::size_t>(i)].first);
    EXPECT_EQ(field.Size(), expected[static_cast<std::size_t>(i)].second);
    EXPECT_EQ(field.DataType(), TFieldType::ftString);
    EXPECT_EQ(field.DisplayName(), field.FieldName());
    // Nothing sets a display width at open, so it stays 0, while DefaultWidth still reports the
    // field size, 25 for FieldPName.
    EXPECT_EQ(field.DisplayWidth, 0);
    EXPECT_EQ(field.DefaultWidth(), field.Size());
    EXPECT_TRUE(field.DisplayLabel.empty() && field.EditMask.empty() &&
                field.DefaultExpression.empty());
    EXPECT_FALSE(field.Required || field.ReadOnly);
    EXPECT_EQ(field.FieldKind, TFieldKind::fkData);
    EXPECT_TRUE(field.Visible);
  }

  // With no rows the cursor is at the end from the start. MoveNext has to be harmless there, and a
  // field read gives null instead of raising an error.
  EXPECT_TRUE(Table.AtEnd());
  Table.MoveNext();
  EXPECT_TRUE(Table.AtEnd());
  EXPECT_EQ(Table.RowCount(), 0);
  EXPECT_TRUE(Value("FieldPName").IsNull());
}

// The second open must keep the row and the cursor. Only a close in between makes the next open
// start empty.
TEST_F(ProfileTable, OpeningAnOpenTableChangesNothing) {
  Table.OpenTable();
  AddProfile("home");
  Table.OpenTable();
  EXPECT_EQ(Table.RowCount(), 1);
  EXPECT_EQ(CurrentName(), "home");
}

// A thirty-character name and thirteen Hangul syllables (26 bytes in code page
// 949) both keep 25 bytes; the second save's find cuts its key the same way.
TEST_F(ProfileTable, LongNamesAreCutToTheFieldSizeInBytesAndStillFound) {
  // One Hangul syllable, two bytes, is added per round. Thirteen rounds give 26 bytes, one more
  // than FieldPName holds, so the cut falls inside the last syllable.
  std::string hangul;
  for (int i = 0; i < 13; ++i) {
    hangul += "\xC7\xD1";
  }
  const struct {
    std::string Name;
    std::string Stored;
  } cases[] = {
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxy"},
      {hangul, hangul.substr(0, 25)},  // 12 syllables and the first byte of the 13th
  };
  Table.OpenTable();
  for (const auto& [name, stored] : cases) {
    SCOPED_TRACE(stored);
    // Emptying the table for each case makes the new record the current one, since an add to a
    // table with rows leaves the cursor alone. It also keeps the row count of 1 below meaningful.
    Table.ClearRecords();
    AddProfile(name, "10.0.0.1");
    EXPECT_EQ(CurrentName(), stored);

    // Saving the same name again edits the record found, it adds none.
    ASSERT_TRUE(Table.FindByValue("FieldPName", name));
    // The find matched the full-length name although the row holds only 25 bytes of it, so this
    // edit goes to the existing row.
    Table.StartEdit();
    Table.WriteFieldValue("FieldAddress", "10.0.0.2");
    Table.PostRecord();
    EXPECT_EQ(Table.RowCount(), 1);
    EXPECT_EQ(Value("FieldAddress").AsString(), "10.0.0.2");
    EXPECT_EQ(CurrentName(), stored);
  }
}

TEST_F(ProfileTable, FindIsCaseSensitiveButFieldNamesAreNot) {
  Table.OpenTable();
  AddProfile("Home");
  AddProfile("office");
  ASSERT_TRUE(Table.FindByValue("FieldPName", "office"));

  EXPECT_FALSE(Table.FindByValue("FieldPName", "home"));
  EXPECT_EQ(CurrentName(), "office");  // a miss leaves the cursor where it was
  EXPECT_TRUE(Table.FindByValue("fieldpname", "Home"));
  EXPECT_EQ(CurrentName(), "Home");

  // The profile commands spell the sixth field FieldDNS1.
  EXPECT_EQ(Value("FieldDNS1").AsString(), "10.0.0.53");
  // Written as FieldDNS1 and read back as fieldDNS1, which shows that both spellings reach the
  // same field.
  Table.StartEdit();
  Table.WriteFieldValue("FieldDNS1", "10.0.0.54");
  Table.PostRecord();
  EXPECT_EQ(Value("fieldDNS1").AsString(), "10.0.0.54");
}

TEST_F(ProfileTable, EmptyTextIsAValueDistinctFromNull) {
  Table.OpenTable();
  Table.AddRecordValues({"LAN", TFieldValue::Null()});  // fields without a value stay null too
  Table.AddRecordValues({"WLAN", ""});

  EXPECT_TRUE(Value("FieldPName").IsNull());
  EXPECT_TRUE(Value("FieldDNS2").IsNull());
  // Both ways of reading text must refuse a null with the same message. Each lambda has a type of
  // its own, so they are wrapped in std::function to share one braced list.
  for (const auto& read :
       {std::function<void()>([&] { (void)Value("FieldPName").AsString(); }),
        std::function<void()>([&] { (void)Table.ReadFieldText("FieldPName"); })}) {
    EXPECT_THAT(read, Raises<EVariantTypeCastError>(
                          "Could not convert variant of type (Null) into type (String)"));
  }

  // The LAN row with the null name stands first. If a null counted as equal to empty text, this
  // find would stop there and the net name would be LAN instead of WLAN.
  ASSERT_TRUE(Table.FindByValue("FieldPName", ""));
  EXPECT_EQ(Value("FieldNetName").AsString(), "WLAN");
  EXPECT_FALSE(Value("FieldPName").IsNull());
  EXPECT_EQ(Value("FieldPName").AsString(), "");

  ASSERT_TRUE(Table.FindByValue("FieldPName", TFieldValue::Null()));
  EXPECT_EQ(Value("FieldNetName").AsString(), "LAN");

  // Writing the empty text over a null stores an empty, non-null value.
  Table.StartEdit();
  Table.WriteFieldValue("FieldDNS2", "");
  Table.PostRecord();
  EXPECT_FALSE(Value("FieldDNS2").IsNull());
  EXPECT_EQ(Value("FieldDNS2").AsString(), "");
}

TEST_F(ProfileTable, DeletingMovesToTheFollowingRecordElseTheLast) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  AddProfile("C");

  // Deleting B at position 1 moves C into that position and makes it current. Deleting C leaves
  // nothing after it, so the cursor falls back to A, and deleting A empties the table.
  ASSERT_TRUE(Table.FindByValue("FieldPName", "B"));
  Table.DeleteCurrent();
  EXPECT_EQ(CurrentName(), "C");
  Table.DeleteCurrent();
  EXPECT_EQ(CurrentName(), "A");
  // Falling back to the last record is not the same as running past it, so a loop on AtEnd would
  // still visit A.
  EXPECT_FALSE(Table.AtEnd());
  Table.DeleteCurrent();
  EXPECT_EQ(Table.RowCount(), 0);
  EXPECT_TRUE(Table.AtEnd());
  EXPECT_TRUE(Value("FieldPName").IsNull());
}

TEST_F(ProfileTable, AnAddAfterADeleteReusesTheSlotButStandsLast) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  AddProfile("C");
  ASSERT_TRUE(Table.FindByValue("FieldPName", "B"));
  // Three adds to a fresh table took slots 0, 1 and 2, so slot 1 is B's. It must read as null once
  // B is deleted.
  const TMemRecord* deletedSlot = Table.Store().Slot(1);
  ASSERT_NE(deletedSlot, nullptr);
  Table.DeleteCurrent();
  EXPECT_EQ(Table.Store().Slot(1), nullptr);

  // Slot order and row order part here: D gets the freed slot 1 as its RecordID but stands at row
  // 2, behind C. Its UniqueID is 3, because 0 to 2 went to A, B and C.
  AddProfile("D");
  EXPECT_EQ(CurrentName(), "C");  // the add does not move the cursor
  EXPECT_THAT(RowNames(), ElementsAre("A", "C", "D"));
  const TMemRecord& added = Table.RowRecord(2);
  EXPECT_EQ(added.RecordID, 1);
  EXPECT_EQ(Table.Store().Slot(1), &added);
  EXPECT_EQ(added.UniqueID, 3);  // unique IDs are never given twice
  // Still three slots, since D filled the gap instead of extending the store.
  EXPECT_EQ(Table.Store().SlotCount(), 3);

  AddProfile("E");  // the free-ID stack is empty again: a new slot
  EXPECT_EQ(Table.RowRecord(3).RecordID, 3);
}

TEST_F(ProfileTable, AddingLeavesTheCurrentRecordExceptInAnEmptyTable) {
  Table.OpenTable();
  // The table was empty, so this add makes its record current. The second add finds a current
  // record and leaves it.
  AddProfile("first");
  EXPECT_EQ(CurrentName(), "first");
  EXPECT_FALSE(Table.AtEnd());
  AddProfile("second");
  EXPECT_EQ(CurrentName(), "first");

  // Past the end the last record stays current, and an add keeps it so.
  Table.MoveNext();
  Table.MoveNext();
  EXPECT_TRUE(Table.AtEnd());
  EXPECT_EQ(CurrentName(), "second");
  AddProfile("third");
  EXPECT_EQ(CurrentName(), "second");
  // The new row stands after the current one, so the table is no longer at its end even though the
  // cursor has not moved. One more MoveNext would reach "third".
  EXPECT_FALSE(Table.AtEnd());
  EXPECT_THAT(RowNames(), ElementsAre("first", "second", "third"));
}

TEST_F(ProfileTable, WalkingWithMoveNextListsEveryNameOnce) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  AddProfile("C");
  std::vector<std::string> names;
  Table.MoveFirst();
  // AtEnd has to be tested before each read. Past the end the last record stays current, so a read
  // there would return C again instead of failing.
  while (!Table.AtEnd()) {
    names.push_back(CurrentName());
    Table.MoveNext();
  }
  EXPECT_THAT(names, ElementsAre("A", "B", "C"));
}

// The texts, the error that ends the reading and where the cursor stands after.
struct TTextWalk {
  std::vector<std::string> Texts;
  std::string Error;
  int Cursor = 0;
  // Kept beside Cursor so that a read which leaves the record buffer on a different row than the
  // walk does is noticed.
  int BufferRow = 0;
  bool AtEnd = false;
  TDataSetState State = TDataSetState::dsInactive;
};

// Reads the names from the current row to the end, either with ReadTextsToEnd or with the loop it
// has to match. An exception is caught and kept as its message, so the texts taken before it and
// the position after it can still be compared. An empty Error means the reading reached the end.
TTextWalk WalkTexts(TMemTable& Table, bool InOneCall) {
  TTextWalk walk;
  // Makes a string of each text, because a string_view does not own its characters and the cursor
  // moves on before the texts are compared.
  const auto take = [&](std::string_view Text) { walk.Texts.emplace_back(Text); };
  try {
    if (InOneCall) {
      Table.ReadTextsToEnd("fieldpname", take);
    } else {
      while (!Table.AtEnd()) {
        take(Table.ReadFieldText("fieldpname"));
        Table.MoveNext();
      }
    }
  } catch (const std::exception& e) {
    walk.Error = e.what();
  }
  walk.Cursor = Table.CursorPosition();
  walk.BufferRow = Table.RecordBufferRow();
  walk.AtEnd = Table.AtEnd();
  walk.State = Table.State();
  return walk;
}

TEST(ProfileTableTexts, ReadingToTheEndInOneCallIsTheWalkWithMoveNext) {
  const auto three = [](TProfiles& P) {
    P.AddProfile("A");
    P.AddProfile("B");
    P.AddProfile("C");
  };
  const std::vector<std::pair<std::string, std::function<void(TProfiles&)>>> cases = {
      {"empty", [](TProfiles&) {}},
      {"from the first",
       [&](TProfiles& P) {
         three(P);
         P.Table.MoveFirst();
       }},
      {"from a found row",
       [&](TProfiles& P) {
         three(P);
         // The find leaves the cursor on row 1, so the reading must yield B and C and not return
         // to A.
         P.Table.FindByValue("FieldPName", "B");
       }},
      {"a null name",
       [](TProfiles& P) {
         // The walk takes "A", moves to row 1 and fails on the null, so the expected result is
         // that one text, the conversion error and a cursor at 1. C is not reached.
         P.AddProfile("A");
         P.Table.AddRecordValues({"LAN", TFieldValue::Null(), "", "", "", "", ""});
         P.AddProfile("C");
         P.Table.MoveFirst();
       }},
      {"an edit not yet posted",
       [&](TProfiles& P) {
         three(P);
         // The walk reads "edited" from the buffer, and its first MoveNext ends the edit.
         // Comparing State shows whether the single call ended it too.
         P.Table.MoveFirst();
         P.Table.StartEdit();
         P.Table.WriteFieldValue("FieldPName", "edited");
       }},
  };
  for (const auto& [name, prepare] : cases) {
    SCOPED_TRACE(name);
    // Two tables are needed because a reading moves the cursor and can end an edit. A second
    // reading of the same table would begin at the end.
    TProfiles walked;
    TProfiles read;
    for (TProfiles* profiles : {&walked, &read}) {
      profiles->Table.OpenTable();
      prepare(*profiles);
    }
    const TTextWalk expected = WalkTexts(walked.Table, false);
    const TTextWalk got = WalkTexts(read.Table, true);
    EXPECT_EQ(got.Texts, expected.Texts);
    EXPECT_EQ(got.Error, expected.Error);
    EXPECT_EQ(got.Cursor, expected.Cursor);
    EXPECT_EQ(got.BufferRow, expected.BufferRow);
    EXPECT_EQ(got.AtEnd, expected.AtEnd);
    EXPECT_EQ(got.State, expected.State);
  }
}

TEST_F(ProfileTable, PostedEditsHaveStatusOneEvenWhenTheTextIsUnchanged) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  ASSERT_TRUE(Table.FindByValue("FieldPName", "A"));
  // An added record counts as unmodified, so the status checked further down can come only from
  // the edit.
  EXPECT_EQ(Table.RecordBuffer().UpdateStatus, UsUnmodified);

  Table.StartEdit();
  Table.WriteFieldValue("FieldAddress", "10.0.0.1");  // the text it already holds
  Table.PostRecord();
  EXPECT_EQ(Table.State(), TDataSetState::dsBrowse);
  // The write itself marks the record, without comparing texts, and posting carries the mark to
  // the stored row.
  EXPECT_EQ(Table.RowRecord(0).UpdateStatus, UsModified);
  EXPECT_EQ(Table.RowRecord(1).UpdateStatus, UsUnmodified);

  // An edit posted without any write changes no status.
  ASSERT_TRUE(Table.FindByValue("FieldPName", "B"));
  Table.StartEdit();
  Table.PostRecord();
  EXPECT_EQ(Table.RowRecord(1).UpdateStatus, UsUnmodified);
}

TEST_F(ProfileTable, WritesStayInTheBufferUntilCommitted) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  Table.StartEdit();
  Table.WriteFieldValue("FieldAddress", "192.168.1.1");
  EXPECT_EQ(Value("FieldAddress").AsString(), "192.168.1.1");
  // The override sends field reads to the stored row 0, which keeps the old address until the edit
  // is committed. It has to be cleared again, or the later reads would still come from that row.
  Table.SetRecordOverride(&Table.RowRecord(0));
  EXPECT_EQ(Value("FieldAddress").AsString(), "10.0.0.1");
  Table.ClearRecordOverride();

  // A find ends the pending edit by committing it, since a field was written.
  ASSERT_TRUE(Table.FindByValue("FieldPName", "B"));
  EXPECT_EQ(Table.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Table.RowRecord(0).UpdateStatus, UsModified);
  ASSERT_TRUE(Table.FindByValue("FieldPName", "A"));
  EXPECT_EQ(Value("FieldAddress").AsString(), "192.168.1.1");

  // An edit without writes is dropped.
  Table.StartEdit();
  Table.MoveNext();
  EXPECT_EQ(Table.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(CurrentName(), "B");
  EXPECT_EQ(Table.RowRecord(1).UpdateStatus, UsUnmodified);
}

TEST_F(ProfileTable, ClosingAndClearingForgetEveryRecordAndRestartTheCounters) {
  Table.OpenTable();
  AddProfile("A");
  AddProfile("B");
  Table.ClearRecords();
  EXPECT_TRUE(Table.AtEnd());
  EXPECT_EQ(Table.RowCount(), 0);
  EXPECT_EQ(Table.Store().SlotCount(), 0);
  EXPECT_EQ(Table.Store().NextUniqueID(), 0);
  AddProfile("C");
  // C gets RecordID 0, not 2, because clearing emptied the slots as well as the rows.
  EXPECT_EQ(Table.RecordBuffer().RecordID, 0);

  Table.ShutTable();
  EXPECT_FALSE(Table.IsActive());
  EXPECT_EQ(Table.FieldCount(), 0);  // the fields made at open go with it
  // The definitions outlive the close, and the next open builds the seven fields from them again.
  EXPECT_EQ(Table.FieldDefs.Count(), 7);
  Table.OpenTable();
  EXPECT_EQ(Table.RowCount(), 0);
  EXPECT_EQ(Table.FieldCount(), 7);
}

}  // namespace
}  // namespace zandel::testing
