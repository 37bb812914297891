// Feeds arbitrary bytes to the profile file loader, as a damaged or hostile
// "ZeVA.dat" would, then saves whatever table resulted. Any error the loader
// raises is an expected outcome; a crash, a leak, a hang or an oversized
// allocation is a fault.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace zandel;
  TMemTable table("TblVuData");
  table.FieldDefs.Add("FieldNetName", TFieldType::ftString, 25);
  table.FieldDefs.Add("FieldPName", TFieldType::ftString, 25);
  table.OpenTable();
  table.AddRecordValues({"LAN", "before"});

  TBinaryStreamFormat format;
  format.CodePage = 949;
  TMemoryStream input(std::vector<std::uint8_t>(Data, Data + Size));
  try {
    LoadTableFromStream(table, input, &format);
  } catch (const std::exception&) {
  }
  try {
    TMemoryStream output;
    SaveTableToStream(table, output, &format);
  } catch (const std::exception&) {
  }
  return 0;
}
