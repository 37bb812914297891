// zandel-cli's import within bounds: in time linear in the records and in
// memory a small multiple of the file, with a clear error past that bound.
// Each case imports in a child process whose processor time and address
// space are limited (setrlimit), so an import without the bounds is killed
// there or runs out of memory instead of finishing. POSIX only; the
// sanitizers' shadow memory leaves no room for such a limit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/cli/tests/cli_fixture.h"
#include "tests/support/limited_child.h"

namespace zandel::cli {
namespace {

namespace fs = std::filesystem;

using testing::InLimitedChild;
using testing::MiB;

class CliImportLimits : public CliTest {
 protected:
  void SetUp() override {
#ifdef ZANDEL_NO_MEMORY_LIMIT
    GTEST_SKIP() << "the sanitizers' shadow memory leaves no room for an address space limit";
#endif
  }

  // Imports Path in a child process that may use CpuSeconds of processor
  // time and grow its address space by 16 times the file and 192 MiB (the
  // file read whole, the records waiting to be stored, the table and its
  // save); returns the exit code and messages, or how the child ended.
  std::string ImportUnderLimits(const fs::path& Path, rlim_t CpuSeconds) {
    return InLimitedChild(16 * fs::file_size(Path) + 192 * MiB, CpuSeconds, [&] {
      const TRun run = Cli({"import", Path.filename().string()});
      return std::to_string(run.Exit) + " " + run.Err;
    });
  }

  fs::path Write(const std::string& Name, const std::function<void(std::ofstream&)>& Body) {
    std::ofstream file(Name, std::ios::binary);
    Body(file);
    return fs::absolute(Name);
  }
};

TEST_F(CliImportLimits, ManyRecordsImportInLinearTime) {
  // 400,000 profiles as export writes them, each name new: each one looked
  // up among all before it would take most of a minute.
  const fs::path path = Write("many.json", [](std::ofstream& File) {
    File << "[\n";
    for (int i = 0; i < 400000; ++i) {
      File << (i == 0 ? "  " : ",\n  ") << "{\"name\": \"profile " << i
           << "\", \"connection\": \"Local Area Connection\", \"address\": \"10.1." << i % 250
           << "." << 1 + i % 200
           << "\", \"mask\": \"255.255.0.0\", \"gateway\": \"10.1.0.1\", \"dns1\": "
              "\"198.51.100.1\", \"dns2\": \"198.51.100.2\"}";
    }
    File << "\n]\n";
  });
  EXPECT_EQ(ImportUnderLimits(path, 15), "0 400000 profiles imported (400000 added, 0 updated).\n");
}

TEST_F(CliImportLimits, AFileThatWouldTakeTooMuchMemoryIsRefused) {
  struct Case {
    const char* Name;
    std::function<void(std::ofstream&)> Body;
    std::string Line;  // where the bound is passed, as a pattern
  };
  const std::vector<Case> cases{
      {"one-letter records",
       [](std::ofstream& File) {
         File << "name\n";
         for (int i = 0; i < 5000000; ++i) {
           File << static_cast<char>('a' + i % 26) << '\n';
         }
       },
       // One record after another: the bound is passed part of the way.
       "[0-9]+"},
      {"a line of commas",
       [](std::ofstream& File) {
         File << "name\n";
         const std::string thousand(1000, ',');
         for (int i = 0; i < 10000; ++i) {
           File << thousand;
         }
         File << '\n';
       },
       "2"},
      {"an object of many members",
       [](std::ofstream& File) {
         File << "[{";
         for (int i = 0; i < 3000000; ++i) {
           File << "\"a\":1,";
         }
         File << "\"a\":1}]";
       },
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // 48 MiB and 6 times the file's 10 to 18 MB.
    EXPECT_THAT(
        ImportUnderLimits(Write(c.Name, c.Body), 15),
        ::testing::MatchesRegex("1 zandel-cli: " + std::string(c.Name) + ", line " + c.Line +
                                ": importing it would take more memory than a file of "
                                "this size may \\(1[0-9][0-9] MB\\); nothing was "
                                "imported\\.\n"));
  }
  EXPECT_FALSE(fs::exists("ZeVA.dat"));
}

}  // namespace
}  // namespace zandel::cli
