/*
 * Calls ShellOpen with a fake xdg-open script first on PATH and compares what the script was
 * given. SetUp writes the script and changes PATH for the whole process, and TearDown undoes both.
 * The script runs on its own time, so Opened polls for its output file.
 */
#include <errno.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/shell.h"

namespace zandel::platform {
namespace {

// A stand-in xdg-open early on PATH that writes down its one argument.
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FDir = std::filesystem::temp_directory_path() / ("zandel-shell-" + std::to_string(getpid()));
    std::filesystem::create_directories(FDir);
    const auto script = FDir / "xdg-open";
    // The script writes its argument count, a bar and the first argument to opened.tmp, then
    // renames it, so the polling test never reads a half-written file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \""
                          << (FDir / "opened.tmp").string() << "\"\nmv \""
                          << (FDir / "opened.tmp").string() << "\" \"" << (FDir / "opened").string()
                          << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    FOldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
    // The old PATH stays behind the new folder, since the script still has to find mv.
    setenv("PATH", (FDir.string() + ":" + FOldPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", FOldPath.c_str(), 1);
    std::filesystem::remove_all(FDir);
  }
  // What the stand-in received, once it has run.
  std::string Opened() const {
    const auto file = FDir / "opened";
    // Waits at most 500 times 10 ms, about five seconds; after that the file fails to open and the
    // result is an empty string.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path FDir;
  std::string FOldPath;
};

TEST_F(ShellOpenTest, HandsTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
  // A shell would split this at the space and semicolon and run the part in parentheses; the
  // leading 1 in the result shows that it arrived whole.
  ShellOpen("zandel.example.org/a b;$(false)");
  EXPECT_EQ(Opened(), "1|https://zandel.example.org/a b;$(false)");
  // The caller is left with no child to wait for.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ShellOpenTest, AnAddressWithASchemeKeepsIt) {
  ShellOpen("http://zandel.example.org/");
  EXPECT_EQ(Opened(), "1|http://zandel.example.org/");
}

TEST_F(ShellOpenTest, AMissingHandlerIsSilent) {
  setenv("PATH", "/nonexistent", 1);
  ShellOpen("zandel.example.org");
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace zandel::platform
