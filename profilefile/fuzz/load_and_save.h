#pragma once
// What the loader fuzz target does with each input, shared with the unit test
// that replays the seed corpus and every input that once found a fault: load
// the bytes into a profile table that holds a record, then save the result.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"

namespace zandel::fuzzing {

// Returns whether the load succeeded; every error of the loader is an
// expected outcome for arbitrary bytes.
inline bool LoadAndSave(const std::uint8_t* Data, std::size_t Size) {
  TMemTable table("TblVuData");
  table.FieldDefs.Add("FieldNetName", TFieldType::ftString, 25);
  table.FieldDefs.Add("FieldPName", TFieldType::ftString, 25);
  table.OpenTable();
  table.AddRecordValues({"LAN", "before"});

  TBinaryStreamFormat format;
  format.CodePage = 949;
  TMemoryStream input(std::vector<std::uint8_t>(Data, Data + Size));
  bool loaded = true;
  try {
    LoadTableFromStream(table, input, &format);
  } catch (const std::exception&) {
    loaded = false;
  }
  try {
    TMemoryStream output;
    SaveTableToStream(table, output, &format);
  } catch (const std::exception&) {
  }
  return loaded;
}

}  // namespace zandel::fuzzing
