// Saves COUNT profiles named PREFIX-0, PREFIX-1, ... one at a time into the
// profile file FILE, as a program sharing it does: the process that the
// test of many writers starts several of at once.

#include <cstdio>
#include <exception>
#include <string>

#include "profilefile/binary_stream_format.h"
#include "profilefile/shared_table_file.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: profilefile_shared_save_child FILE PREFIX COUNT\n");
    return 2;
  }
  try {
    zandel::TMemTable table("TblVuData");
    zandel::DefineProfileFields(table.FieldDefs);
    table.OpenTable();
    zandel::TBinaryStreamFormat format;
    zandel::TSharedTableFile file(argv[1]);
    file.Load(table, &format);
    const int count = std::stoi(argv[3]);
    for (int i = 0; i < count; ++i) {
      const std::string name = std::string(argv[2]) + "-" + std::to_string(i);
      file.Change(table, &format, [&] {
        table.AddRecordValues({"LAN", name, "10.0.0.1", "255.0.0.0", "", "", ""});
        return true;
      });
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
