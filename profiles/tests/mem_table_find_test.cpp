// The find after every kind of change to the rows since an earlier find, and
// its answers for texts the collator does not compare as bytes.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/collation.h"
#include "profiles/mem_table.h"
#include "profiles/tests/profile_table_fixture.h"

namespace zandel::testing {
namespace {

// Where the find puts the cursor, or -1 for a miss.
int FoundAt(TMemTable& Table, const TFieldValue& Name) {
  return Table.FindByValue("FieldPName", Name) ? Table.CursorPosition() : -1;
}

void Rename(TMemTable& Table, const char* From, const char* To) {
  ASSERT_TRUE(Table.FindByValue("FieldPName", From));
  Table.StartEdit();
  Table.WriteFieldValue("FieldPName", To);
  Table.PostRecord();
}

TEST_F(ProfileTable, AFindSeesEveryChangeMadeSinceTheFindBefore) {
  Table.OpenTable();
  for (const char* name : {"A", "B", "C"}) {
    AddProfile(name);
  }
  ASSERT_EQ(FoundAt(Table, "C"), 2);
  const struct {
    const char* Change;
    std::function<void()> Make;
    const char* Name;
    int At;
  } steps[] = {
      {"an edit renames", [&] { Rename(Table, "B", "B2"); }, "B", -1},
      {"an edit renames", [] {}, "B2", 1},
      {"an edit that keeps the name", [&] { Rename(Table, "B2", "B2"); }, "B2", 1},
      {"a delete in the middle",
       [&] {
         ASSERT_TRUE(Table.FindByValue("FieldPName", "A"));
         Table.DeleteCurrent();
       },
       "C", 1},
      {"an add reusing the slot", [&] { AddProfile("D"); }, "D", 2},
      {"a write through the override into a stored record",
       [&] {
         Table.SetRecordOverride(&Table.RowRecord(0));
         Table.BeginLoadState();
         Table.Field(1).SetValue("E");
         Table.ClearRecordOverride();
         Table.EndLoadState();
       },
       "E", 0},
      {"a load and a rebuild",
       [&] {
         std::lock_guard lock(Table.Store());
         Table.BeginLoadState();
         TRecordPtr record = Table.Store().NewRecord();
         Table.SetRecordOverride(record.get());
         Table.Field(1).SetValue("F");
         Table.ClearRecordOverride();
         Table.AppendLoadedRecord(std::move(record));
         Table.RebuildRowOrder();
         Table.EndLoadState();
       },
       "F", 3},
      {"a null name",
       [&] {
         Table.AddRecordValues({"LAN", TFieldValue::Null()});
       },
       "F", 3},
      {"a clear", [&] { Table.ClearRecords(); }, "F", -1},
      {"an add to the empty table", [&] { AddProfile("F"); }, "F", 0},
      {"closing and opening again",
       [&] {
         Table.ShutTable();
         Table.OpenTable();
         AddProfile("G");
       },
       "G", 0},
  };
  for (const auto& [change, make, name, at] : steps) {
    SCOPED_TRACE(std::string(change) + ", then " + name);
    make();
    EXPECT_EQ(FoundAt(Table, name), at);
  }
}

// Each key against rows of which some are not plain: the first row the
// collator calls equal wins, whether or not its bytes are the key's, and a
// null row is equal to a null key alone. Every key is looked for twice, the
// second time with what the first learnt of the rows.
TEST_F(ProfileTable, TheFindGivesTheCollatorsAnswerForTextsThatAreNotPlain) {
  const std::vector<std::optional<std::string>> rows = {"x",     "home\x01", std::nullopt, "home",
                                                        "x\x7F", "",         "Home"};
  Table.OpenTable();
  for (const auto& row : rows) {
    Table.AddRecordValues({"LAN", row ? TFieldValue(*row) : TFieldValue::Null()});
  }
  std::vector<std::optional<std::string>> keys = rows;
  keys.emplace_back("home\x02");
  keys.emplace_back("nobody");
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& key : keys) {
      SCOPED_TRACE(key.value_or("null"));
      int expected = -1;
      for (std::size_t i = 0; i < rows.size() && expected < 0; ++i) {
        const bool equal = key && rows[i] ? platform::CompareLocaleText(*rows[i], *key) ==
                                                platform::TextComparison::Equal
                                          : !key && !rows[i];
        expected = equal ? static_cast<int>(i) : -1;
      }
      EXPECT_EQ(FoundAt(Table, key ? TFieldValue(*key) : TFieldValue::Null()), expected);
    }
  }
}

// Keys made by a load, for records stored behind a freed slot, rows that were
// there before it, a name cut to the field's size and a record written through
// the override after the load took its key: every find answers as it does
// when the keys are made by the find.
TEST_F(ProfileTable, KeysMadeByTheLoadFindWhatTheRowsHold) {
  Table.KeepFindKeys("FieldPName");
  Table.OpenTable();
  for (const char* name : {"A", "B", "C"}) {
    AddProfile(name);
  }
  ASSERT_TRUE(Table.FindByValue("FieldPName", "B"));
  Table.DeleteCurrent();
  const std::string longName(40, 'L');
  const auto load = [&](const std::vector<TFieldValue>& Names, bool RenameFirstLoaded) {
    std::lock_guard lock(Table.Store());
    Table.BeginLoadState();
    TMemRecord* first = nullptr;
    for (const TFieldValue& name : Names) {
      TRecordPtr record = Table.Store().NewRecord();
      Table.SetRecordOverride(record.get());
      Table.Field(1).SetValue(name);
      Table.ClearRecordOverride();
      TMemRecord& stored = Table.AppendLoadedRecord(std::move(record));
      first = first != nullptr ? first : &stored;
    }
    if (RenameFirstLoaded) {
      Table.SetRecordOverride(first);
      Table.Field(1).SetValue("A2");
      Table.ClearRecordOverride();
    }
    Table.RebuildRowOrder();
    Table.EndLoadState();
  };
  // The rows are A, C, D, E with a control character (not plain), E, the
  // long name, null. The collator may take the control character for nothing.
  load({"D", "E\x01", "E", longName, TFieldValue::Null()}, false);
  const int e =
      platform::CompareLocaleText("E\x01", "E") == platform::TextComparison::Equal ? 3 : 4;
  const struct {
    TFieldValue Name;
    int At;
  } finds[] = {{"D", 2}, {"A", 0}, {"C", 1}, {"E", e}, {"E\x01", 3}, {longName, 5}, {"B", -1}};
  for (const auto& [name, at] : finds) {
    SCOPED_TRACE(name.AsString());
    EXPECT_EQ(FoundAt(Table, name), at);
  }
  Table.ClearRecords();
  load({"F", "G"}, true);
  EXPECT_EQ(FoundAt(Table, "F"), -1);
  EXPECT_EQ(FoundAt(Table, "A2"), 0);
  EXPECT_EQ(FoundAt(Table, "G"), 1);
}

}  // namespace
}  // namespace zandel::testing
