#pragma once
// The profile table as the main window defines it, with helpers that add and
// read profiles by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel::testing {

struct TProfiles {
  TProfiles() { DefineProfileFields(Table.FieldDefs); }

  void AddProfile(const std::string& Name, const std::string& Address = "10.0.0.1") {
    Table.AddRecordValues({"LAN", Name, Address, "255.0.0.0", "10.0.0.254", "10.0.0.53", ""});
  }

  TFieldValue Value(const char* FieldName) { return Table.ReadFieldValue(FieldName); }
  std::string CurrentName() { return Value("FieldPName").AsString(); }

  // Profile names in row order, read through the record override.
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Table.RowCount(); ++i) {
      Table.SetRecordOverride(&Table.RowRecord(i));
      names.push_back(CurrentName());
    }
    Table.ClearRecordOverride();
    return names;
  }

  TMemTable Table{"TblVuData"};
};

class ProfileTable : public ::testing::Test, public TProfiles {};

}  // namespace zandel::testing
