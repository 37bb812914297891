// Where a program named without a folder comes from on Windows: the system
// folder only, never the program's own folder or the current one, unless the
// test build's switch names a folder of stand-ins.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/process.h"
#include "platform/win32/program_file.h"
#include "tests/support/scratch_folder.h"

namespace zandel::platform {
namespace {

using namespace std::chrono_literals;

// The test switch taken away for the test's life: the build's bin folder,
// where the test programs lie beside this one, as it named.
class WithoutTestSwitch : public ::testing::Test {
 public:
  WithoutTestSwitch() {
    const char* folder = std::getenv("ZANDEL_TEST_TOOL_FOLDER");
    Bin = folder == nullptr ? "" : folder;
    _putenv_s("ZANDEL_TEST_TOOL_FOLDER", "");
  }
  ~WithoutTestSwitch() override { _putenv_s("ZANDEL_TEST_TOOL_FOLDER", Bin.c_str()); }
  WithoutTestSwitch(const WithoutTestSwitch&) = delete;
  WithoutTestSwitch& operator=(const WithoutTestSwitch&) = delete;

  std::string Bin;
};

TEST_F(WithoutTestSwitch, ANameWithoutAFolderIsTheSystemFoldersOnly) {
  ASSERT_FALSE(Bin.empty()) << "the test build sets ZANDEL_TEST_TOOL_FOLDER";
  const std::wstring system = SystemFolder();
  ASSERT_FALSE(system.empty());
  EXPECT_EQ(ProgramFile("netsh"), system + L"\\netsh.exe");
  EXPECT_EQ(ProgramFile("ipconfig.exe"), system + L"\\ipconfig.exe");
  EXPECT_EQ(ProgramFile("C:\\Tools\\netsh"), L"C:\\Tools\\netsh.exe");
  EXPECT_EQ(ProgramFile("..\\x.y\\tool"), L"..\\x.y\\tool.exe");

  // A program beside this one is not started by its bare name...
  const std::filesystem::path child = std::filesystem::path(Bin) / "runner_test_child.exe";
  ASSERT_TRUE(std::filesystem::exists(child));
  EXPECT_EQ(RunProcess({"runner_test_child", "out=beside"}, 30s).Outcome,
            ProcessOutcome::NotStarted);
  // ...nor one planted in the current folder under a system tool's name.
  const testing::ScratchCurrentDirectory current;
  std::filesystem::copy_file(child, current.Path() / "ipconfig.exe");
  const ProcessResult result = RunCommandLine("ipconfig out=planted", HiddenWindow, 30s);
  ASSERT_EQ(result.Outcome, ProcessOutcome::Exited) << result.Reason;
  EXPECT_EQ(result.Output.find("planted"), std::string::npos) << result.Output;
}

TEST(TestSwitch, TakesBareNamesFromTheFolderItNames) {
  const char* folder = std::getenv("ZANDEL_TEST_TOOL_FOLDER");
  ASSERT_NE(folder, nullptr) << "the test build sets ZANDEL_TEST_TOOL_FOLDER";
  const ProcessResult result = RunCommandLine("runner_test_child out=stand-in", HiddenWindow, 30s);
  ASSERT_EQ(result.Outcome, ProcessOutcome::Exited) << result.Reason;
  EXPECT_EQ(result.Output, "stand-in\r\n");
}

}  // namespace
}  // namespace zandel::platform
