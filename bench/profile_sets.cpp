/*
 * Builds tables of made-up profiles whose values depend on the row number alone, so equal counts
 * give equal tables. WriteProfileFile fills a table of its own through FillProfiles and saves it
 * in the binary stream format.
 */
#include "bench/profile_sets.h"

#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel::bench {

std::vector<TFieldValue> ProfileValues(int Number) {
  static const char* const connections[] = {"Local Area Connection", "Ethernet", "Wi-Fi",
                                            "Local Area Connection 2"};
  const std::string subnet = "192.168." + std::to_string(Number % 250) + ".";
  return {connections[Number % 4],
          "Office profile " + std::to_string(Number),
          subnet + std::to_string(10 + Number % 200),
          "255.255.255.0",
          subnet + "1",
          "168.126.63.1",
          "168.126.63.2"};
}

void FillProfiles(TMemTable& Table, int Count) {
  if (!Table.IsActive()) {
    DefineProfileFields(Table.FieldDefs);
    Table.OpenTable();
  }
  // A table that is already open keeps its fields and loses its old records.
  Table.ClearRecords();
  for (int i = 0; i < Count; ++i) {
    Table.AddRecordValues(ProfileValues(i));
  }
}

void WriteProfileFile(const std::string& Path, int Count) {
  TMemTable table("TblVuData");
  FillProfiles(table, Count);
  TBinaryStreamFormat format;
  SaveTableFile(table, Path, &format);
}

}  // namespace zandel::bench
