// The window's logic in this process and real zandel-cli programs keeping one
// profile file at the same time, as a user with a script running would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/tests/program_folder.h"
#include "app/form/form_main.h"
#include "app/form/tests/fake_controls.h"
#include "platform/process.h"
#include "tests/support/scratch_folder.h"

namespace zandel {
namespace {

using ::testing::HasSubstr;

// The zandel-cli the build put beside this program, by its full path.
platform::ProcessResult Program(std::vector<std::string> Arguments) {
#ifdef _WIN32
  const char* const name = "zandel-cli.exe";
#else
  const char* const name = "zandel-cli";
#endif
  Arguments.insert(Arguments.begin(), (testing::ProgramFolder() / name).string());
  return platform::RunProcess(Arguments, std::chrono::seconds(60));
}

// The window and zandel-cli keeping one profile file: neither loses what the
// other saved, whatever the order, also with several zandel-cli at once.
TEST(SharedProfileFile, TheWindowAndTheProgramLoseNoProfileOfTheOther) {
  const testing::ScratchCurrentDirectory folder;
  testing::TFakeForm fake;
  TFormMain window(fake.Controls(), fake.Services());
  fake.Bind(window);
  fake.Create();
  const auto windowSaves = [&fake](const std::string& Name, const std::string& Address) {
    fake.TypeProfile({"LAN", Name, Address, "255.0.0.0", "", "", ""});
    fake.BtnAdd.UserClick();
  };
  const auto programRuns = [](const std::vector<std::string>& Arguments) {
    const platform::ProcessResult result = Program(Arguments);
    ASSERT_EQ(result.ExitCode, 0) << result.Reason << result.Output;
  };

  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) {
    windowSaves("w" + std::to_string(i), "10.0.0.1");
    programRuns({"save", "c" + std::to_string(i), "--connection", "LAN", "--auto-address"});
    expected.push_back("w" + std::to_string(i));
    expected.push_back("c" + std::to_string(i));
  }
  // The program's last save is in the window's list once the window next saves.
  windowSaves("w0", "10.0.0.2");
  EXPECT_EQ(fake.EditName.ItemList().Items(), expected);

  // A delete beside a save: the later action on one profile wins.
  programRuns({"delete", "w1"});
  windowSaves("c0", "10.0.0.3");
  programRuns({"save", "w1", "--connection", "LAN", "--auto-address"});
  fake.EditName.UserType("c1");
  fake.BtnDelete.UserClick();
  const std::vector<std::string> after = {"w0", "c0", "w2", "c2", "w1"};
  EXPECT_EQ(fake.EditName.ItemList().Items(), after);

  // Several programs and the window at once.
  constexpr int Programs = 4;
  constexpr int SavesEach = 5;
  std::vector<std::string> failures(Programs);
  std::vector<std::thread> programs;
  programs.reserve(Programs);
  for (int p = 0; p < Programs; ++p) {
    programs.emplace_back([p, &failures] {
      for (int s = 0; s < SavesEach; ++s) {
        const platform::ProcessResult result =
            Program({"save", "p" + std::to_string(p) + "-" + std::to_string(s), "--connection",
                     "LAN", "--auto-address"});
        if (result.Outcome != platform::ProcessOutcome::Exited || result.ExitCode != 0) {
          failures[static_cast<std::size_t>(p)] += result.Reason + result.Output;
        }
      }
    });
  }
  for (int s = 0; s < SavesEach; ++s) {
    windowSaves("wp-" + std::to_string(s), "10.0.0.4");
  }
  for (std::thread& program : programs) {
    program.join();
  }
  EXPECT_THAT(fake.Application.ErrorBoxes, ::testing::IsEmpty());
  EXPECT_THAT(failures, ::testing::Each(""));
  std::string listed = Program({"list"}).Output;
  int lines = 0;
  for (const char c : listed) {
    lines += c == '\n' ? 1 : 0;
  }
  EXPECT_EQ(lines, static_cast<int>(after.size()) + Programs * SavesEach + SavesEach) << listed;
  for (int p = 0; p < Programs; ++p) {
    for (int s = 0; s < SavesEach; ++s) {
      EXPECT_THAT(listed, HasSubstr("p" + std::to_string(p) + "-" + std::to_string(s) + "\t"));
    }
  }
}

}  // namespace
}  // namespace zandel
