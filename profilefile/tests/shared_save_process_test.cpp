// Several processes saving into one profile file at once: every profile each
// of them saved is in the file at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/profile_file_fixtures.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"
#include "tests/support/scratch_folder.h"

namespace zandel {
namespace {

TEST(SharedSaveProcesses, NProcessesTimesMSavesAllArrive) {
  constexpr int Processes = 8;
  constexpr int SavesEach = 20;
  const testing::ScratchFolder scratch;
  const std::string path = scratch.File("ZeVA.dat");

  std::vector<platform::ProcessResult> results(Processes);
  std::vector<std::thread> starters;
  starters.reserve(Processes);
  for (int p = 0; p < Processes; ++p) {
    starters.emplace_back([&, p] {
      results[static_cast<std::size_t>(p)] =
          platform::RunProcess({"profilefile_shared_save_child", path, "p" + std::to_string(p),
                                std::to_string(SavesEach)},
                               std::chrono::seconds(60));
    });
  }
  for (std::thread& starter : starters) {
    starter.join();
  }
  for (const platform::ProcessResult& result : results) {
    ASSERT_EQ(result.Outcome, platform::ProcessOutcome::Exited) << result.Reason;
    ASSERT_EQ(result.ExitCode, 0) << result.Output;
  }

  TMemTable table("TblVuData");
  DefineProfileFields(table.FieldDefs);
  table.OpenTable();
  TBinaryStreamFormat format;
  LoadTableFile(table, path, &format);
  std::vector<std::string> names = testing::RowNames(table);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected;
  for (int p = 0; p < Processes; ++p) {
    for (int s = 0; s < SavesEach; ++s) {
      expected.push_back("p" + std::to_string(p) + "-" + std::to_string(s));
    }
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace zandel
