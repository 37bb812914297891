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

#include "platform/shell_open.h"
#include "tests/support/scratch_folder.h"

namespace zandel::platform {
namespace {

// A stand-in xdg-open early on PATH that writes down its one argument.
class ShellOpenTest : public ::testing::Test {
 public:
  void SetUp() override {
    const auto script = Dir.Path() / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \""
                          << Dir.File("opened.tmp") << "\"\nmv \"" << Dir.File("opened.tmp")
                          << "\" \"" << Dir.File("opened") << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    OldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
    setenv("PATH", (Dir.Path().string() + ":" + OldPath).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", OldPath.c_str(), 1); }
  // What the stand-in received, once it has run.
  std::string Opened() const {
    const auto file = Dir.Path() / "opened";
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  testing::ScratchFolder Dir;
  std::string OldPath;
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
