// Where a helper named without a folder is found: a made-up install tree
// (bin/ with the starting program, the helper folder beside it) and a folder
// on PATH, each holding a stand-in of the same name that says where it is.

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/process.h"

namespace zandel::platform {
namespace {

namespace fs = std::filesystem;

std::string ProbePath() {
  return fs::read_symlink("/proc/self/exe").parent_path() / "helper_lookup_probe";
}

// Runs the probe copied to Bin with PATH set to PathFolder, and hands back what
// the helper it started printed.
std::string StartThroughProbe(const fs::path& Bin, const fs::path& PathFolder) {
  const char* old = ::getenv("PATH");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("PATH", PathFolder.c_str(), 1);
  const ProcessResult result =
      RunProcess({(Bin / "probe").string(), "zandel_lookup_tool"}, std::chrono::seconds(30));
  ::setenv("PATH", saved.c_str(), 1);
  return result.Output;
}

void WriteTool(const fs::path& Folder, const std::string& Says, bool Executable) {
  fs::create_directories(Folder);
  const fs::path tool = Folder / "zandel_lookup_tool";
  std::ofstream(tool) << "#!/bin/sh\necho " << Says << "\n";
  fs::permissions(tool, Executable ? fs::perms::owner_all : fs::perms::owner_read);
}

TEST(HelperLookup, HelperFolderThenBesideTheProgramThenPath) {
  struct Case {
    std::array<int, 3> Tools;  // 0 none, 1 executable, 2 present but not executable
    std::string Found;
  };
  const Case cases[] = {
      {{1, 1, 1}, "helper\n"}, {{0, 1, 1}, "beside\n"}, {{0, 0, 1}, "path\n"},
      {{2, 1, 1}, "beside\n"}, {{2, 2, 1}, "path\n"},
  };
  const fs::path root = fs::temp_directory_path() / ("zandel-lookup-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    fs::remove_all(root);
    const fs::path bin = root / "usr/bin";
    const fs::path path = root / "path";
    fs::create_directories(bin);
    fs::create_directories(path);
    fs::copy_file(ProbePath(), bin / "probe");
    const std::array<fs::path, 3> folders{bin / ZANDEL_HELPER_FOLDER, bin, path};
    const std::array<const char*, 3> says{"helper", "beside", "path"};
    for (std::size_t i = 0; i < folders.size(); ++i) {
      if (c.Tools[i] != 0) {
        WriteTool(folders[i], says[i], c.Tools[i] == 1);
      }
    }
    EXPECT_EQ(StartThroughProbe(bin, path), c.Found) << c.Tools[0] << c.Tools[1] << c.Tools[2];
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace zandel::platform
