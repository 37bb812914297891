#include "platform/program_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace zandel::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Optional;

// PATH for the object's lifetime (unset for nullptr), then as it was.
class ScopedPath {
 public:
  // The old value is copied before PATH changes, because the pointer from getenv need not survive
  // setenv or unsetenv.
  explicit ScopedPath(const char* Value) {
    if (const char* old = getenv("PATH")) {
      FOld = old;
    }
    if (Value != nullptr) {
      setenv("PATH", Value, 1);
    } else {
      unsetenv("PATH");
    }
  }
  ~ScopedPath() {
    if (FOld) {
      setenv("PATH", FOld->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  // Empty when PATH was unset at the start, which is kept apart from a PATH set to an empty
  // string.
  std::optional<std::string> FOld;
};

TEST(PathFolders, KeepTheOrderAndLeaveOutEmptyAndRelativeEntries) {
  {
    // This splits into six entries, two of them empty (the double and the trailing colon); only
    // the two absolute ones remain.
    const ScopedPath path("/opt/a::bin:/usr/bin:.:");
    // Those would look in the current folder.
    EXPECT_THAT(PathFolders(), ElementsAre("/opt/a", "/usr/bin"));
  }
  const ScopedPath unset(nullptr);
  EXPECT_THAT(PathFolders(), ElementsAre("/usr/local/bin", "/usr/bin", "/bin"));
}

TEST(FindExecutable, TakesTheFirstRunnableFileOfThatName) {
  const testing::ScratchFolder dir;
  for (const char* folder : {"dir", "plain", "runs", "later"}) {
    fs::create_directory(dir.Path() / folder);
  }
  fs::create_directory(dir.Path() / "dir" / "tool");  // a folder of that name
  std::ofstream(dir.Path() / "plain" / "tool") << "not executable";
  for (const char* folder : {"runs", "later"}) {
    std::ofstream(dir.Path() / folder / "tool") << "#!/bin/sh\n";
    fs::permissions(dir.Path() / folder / "tool", fs::perms::owner_all);
  }
  const auto in = [&dir](std::initializer_list<const char*> Folders) {
    std::vector<std::string> paths;
    for (const char* folder : Folders) {
      paths.push_back((dir.Path() / folder).string());
    }
    return paths;
  };

  int error = 0;
  // dir/tool is a folder and plain/tool has no execute permission, so both are passed over; runs
  // is listed before later and wins.
  EXPECT_THAT(FindExecutable("tool", in({"dir", "plain", "runs", "later"}), error),
              Optional((dir.Path() / "runs" / "tool").string()));
  // A candidate that exists but cannot be run gives EACCES, while no candidate at all gives
  // ENOENT.
  EXPECT_EQ(FindExecutable("tool", in({"dir", "plain"}), error), std::nullopt);
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(FindExecutable("other", in({"runs"}), error), std::nullopt);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(FindExecutable("", in({"runs"}), error), std::nullopt);
  // A name with a slash is taken as it is.
  EXPECT_THAT(FindExecutable("./tool", {}, error), Optional(std::string("./tool")));
}

}  // namespace
}  // namespace zandel::platform
