// Saves one of two tables to the file named by its argument, then the other,
// over and over until it is killed, each save under the file's lock as every
// program that changes the file takes it: the process the killed-save test
// ends at random points of a save.

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/file_lock.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/save_loop_tables.h"
#include "profiles/mem_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: profilefile_save_child FILE\n");
    return 2;
  }
  zandel::TMemTable first("TblVuData");
  zandel::TMemTable second("TblVuData");
  zandel::testing::FillSaveLoopTable(first, false);
  zandel::testing::FillSaveLoopTable(second, true);
  zandel::TBinaryStreamFormat format;
  try {
    for (bool turn = false;; turn = !turn) {
      const zandel::platform::FileLock lock(std::string(argv[1]) + ".lock",
                                            std::chrono::seconds(10));
      zandel::SaveTableFile(turn ? second : first, argv[1], &format);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
