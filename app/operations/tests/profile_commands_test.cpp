// Storing many profiles at once ends exactly as storing them one by one:
// the same rows, values and update statuses, the same counts.

#include "app/operations/profile_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/operations/profile_store.h"
#include "profilefile/binary_stream_format.h"
#include "profiles/field_value.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {
namespace {

std::unique_ptr<TMemTable> TableWithRows() {
  std::unique_ptr<TMemTable> table = std::move(NewProfileStore().Table);
  table->OpenTable();
  const auto add = [&](TFieldValue Name, const std::string& Connection) {
    table->AddRecordValues({TFieldValue(Connection), std::move(Name), TFieldValue(), TFieldValue(),
                            TFieldValue(), TFieldValue(), TFieldValue()});
  };
  add(TFieldValue(), "a row without a name");
  add(TFieldValue("office"), "first");
  add(TFieldValue("Office"), "case differs");
  add(TFieldValue("office"), "a second of the same name");
  add(TFieldValue("caf\xE9"), "not plain text");
  add(TFieldValue("a name longer than twenty-five bytes"), "cut");
  return table;
}

std::vector<std::string> Rows(TMemTable& Table) {
  std::vector<std::string> rows;
  for (Table.MoveFirst(); !Table.AtEnd(); Table.MoveNext()) {
    std::string row = std::to_string(Table.RecordBuffer().UpdateStatus);
    for (const TProfileField& field : ProfileFields) {
      const TFieldValue value = Table.ReadFieldValue(field.Name);
      row += '|';
      row += value.IsNull() ? std::string("null") : value.AsString();
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(StoreProfiles, EndsAsStoringThemOneByOne) {
  const std::vector<TProfileTexts> profiles{
      {"LAN", "office", "10.0.0.1", "255.0.0.0", "", "", ""},
      {"LAN", "Office", "", "", "", "", ""},
      {"LAN", "new", "", "", "", "", ""},
      {"Wi-Fi", "new", "10.0.0.2", "255.0.0.0", "", "", ""},
      {"LAN", "caf\xE9", "", "", "", "", ""},
      {"LAN", "a name longer than twenty-five bytes, and more", "", "", "", "", ""},
      {"LAN", "another new one", "", "", "", "", ""},
      {"LAN", "caf\xE9 au lait", "", "", "", "", ""},
      {"LAN", "caf\xE9 au lait", "10.0.0.3", "255.0.0.0", "", "", ""},
  };
  const std::unique_ptr<TMemTable> oneByOne = TableWithRows();
  TStoreCounts expected;
  for (const TProfileTexts& profile : profiles) {
    ++(StoreProfile(*oneByOne, profile) == TStoreOutcome::Added ? expected.Added
                                                                : expected.Updated);
  }
  const std::unique_ptr<TMemTable> atOnce = TableWithRows();
  const TStoreCounts counts = StoreProfiles(*atOnce, profiles);
  EXPECT_EQ(counts.Added, expected.Added);
  EXPECT_EQ(counts.Updated, expected.Updated);
  EXPECT_EQ(Rows(*atOnce), Rows(*oneByOne));
  EXPECT_EQ(expected.Added, 3);
}

}  // namespace
}  // namespace zandel
