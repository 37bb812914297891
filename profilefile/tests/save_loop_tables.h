#pragma once
// The two tables that the killed-save test's child saves in turn, built the
// same way in the child and in the test, which compares the file with both.

#include <string>

#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel::testing {

// Large enough that a save takes more than one write: a kill may land in it.
inline void FillSaveLoopTable(TCustomMemTable& Table, bool Second) {
  DefineProfileFields(Table.FieldDefs);
  Table.OpenTable();
  const int count = Second ? 1500 : 3000;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    Table.AddRecordValues({Second ? "Wi-Fi" : "Local Area Connection", "profile " + n,
                           "10.1." + std::to_string(i % 250) + ".1", "255.255.255.0", "10.1.0.254",
                           "10.1.0.53", Second ? "" : "10.1.0.54"});
  }
}

}  // namespace zandel::testing
