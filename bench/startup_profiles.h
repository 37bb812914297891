#pragma once
// The profile file the start-up benchmarks load: Count profiles, each with
// its own name and a full set of addresses.

#include <string>

#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel::bench {

inline void WriteStartupProfiles(const std::string& File, int Count) {
  TMemTable table("TblVuData");
  DefineProfileFields(table.FieldDefs);
  table.OpenTable();
  for (int i = 0; i < Count; ++i) {
    table.AddRecordValues({TFieldValue("Ethernet " + std::to_string(i % 4)),
                           TFieldValue("profile " + std::to_string(i)), TFieldValue("10.0.0.7"),
                           TFieldValue("255.255.255.0"), TFieldValue("10.0.0.1"),
                           TFieldValue("10.0.0.2"), TFieldValue("8.8.8.8")});
  }
  TBinaryStreamFormat format;
  SaveTableFile(table, File, &format);
}

}  // namespace zandel::bench
