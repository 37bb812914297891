// The window and zandel-cli over one profile file: the same edits, made
// through the window's fake controls and through the CLI in process, leave
// the same bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/tests/cli_fixture.h"
#include "app/form/form_main.h"
#include "app/form/tests/fake_controls.h"
#include "app/operations/profile_commands.h"
#include "platform/codepage.h"
#include "tests/support/scratch_folder.h"

namespace zandel::cli {
namespace {

// The window's Save and Delete, through the fake controls, in its own folder.
class TWindowEdits {
 public:
  TWindowEdits() : FForm(FFake.Controls(), FFake.Services()) {
    testing::TFakeForm::Bind(FForm);
    FFake.Create();
  }
  void Save(const TProfileTexts& P) {
    FFake.TypeProfile(P);
    FFake.BtnAdd.UserClick();
  }
  void Delete(const std::string& Name) {
    FFake.EditName.UserType(Name);
    FFake.BtnDelete.UserClick();
  }
  std::string File() const { return ReadFile(FDir.Path() / "ZeVA.dat"); }
  const std::vector<std::string>& Errors() const { return FFake.Application.ErrorBoxes; }

 private:
  testing::ScratchCurrentDirectory FDir;
  testing::TFakeForm FFake;
  TFormMain FForm;
};

Args SaveArgs(const TProfileTexts& P, const std::string& File) {
  Args args = {"save", P.Name, "--connection", P.Connection, "--file", File};
  if (P.Address.empty()) {
    args.emplace_back("--auto-address");
  } else {
    args.insert(args.end(), {"--address", P.Address, "--mask", P.Mask, "--gateway", P.Gateway});
  }
  if (!P.Dns1.empty()) {
    args.insert(args.end(), {"--dns1", P.Dns1, "--dns2", P.Dns2});
  }
  return args;
}

TEST_F(CliTest, EditsLeaveTheSameFileBytesAsTheWindowsSaveAndDelete) {
  const std::string cliFile = (Dir.Path() / "cli.dat").string();
  TWindowEdits window;
  const std::string thirtyBytes = "abcdefghijklmnopqrstuvwxyz0123";
  const struct {
    bool Delete;
    TProfileTexts Profile;
  } edits[] = {
      {false,
       {"Local Area Connection", "office", "192.168.0.10", "255.255.255.0", "192.168.0.1",
        "198.51.100.1", "198.51.100.2"}},
      {false, {"Wi-Fi", "home", "", "", "", "", ""}},
      {false, {"Lab", "lab", "172.16.0.5", "255.255.0.0", "", "172.16.0.1", ""}},
      // Updated in place: status 1, same place.
      {false, {"LAN", "office", "10.0.0.7", "255.0.0.0", "10.0.0.1", "", ""}},
      {true, {"", "home", "", "", "", "", ""}},
      // Added after a delete: last in the file.
      {false, {"Wi-Fi", "cafe", "", "", "", "", ""}},
      // Cut to 25 bytes, and found again by the cut key.
      {false,
       {"a connection name longer than 25", thirtyBytes, "10.1.1.1", "255.0.0.0", "10.1.1.254", "",
        ""}},
      {false, {"b", thirtyBytes + "-other", "10.1.1.2", "255.0.0.0", "", "", ""}},
      {true, {"", "nobody", "", "", "", "", ""}},
      {true, {"", "lab", "", "", "", "", ""}},
  };
  for (const auto& [isDelete, profile] : edits) {
    SCOPED_TRACE((isDelete ? "delete " : "save ") + profile.Name);
    if (isDelete) {
      window.Delete(profile.Name);
      Cli({"delete", profile.Name, "--file", cliFile});
    } else {
      window.Save(profile);
      EXPECT_EQ(Cli(SaveArgs(profile, cliFile)).Exit, 0);
    }
    EXPECT_EQ(ReadFile(cliFile), window.File());
  }
  EXPECT_TRUE(window.Errors().empty());
  EXPECT_EQ(Cli({"list", "--file", cliFile}).Out,
            "office\tLAN\t10.0.0.7\ncafe\tWi-Fi\tautomatic\n"
            "abcdefghijklmnopqrstuvwxy\tb\t10.1.1.2\n");
}

TEST_F(CliTest, HangulIsCutAtTheSameByteAsInTheWindow) {
  if (platform::AnsiCodePage() != 949) {
    GTEST_SKIP() << "needs the Korean code page (LC_ALL=ko_KR.UTF-8)";
  }
  const std::string cliFile = (Dir.Path() / "cli.dat").string();
  TWindowEdits window;
  // 13 syllables are 26 bytes: the name keeps 12 and the first byte of the 13th.
  const std::u16string name = u"가나다라마바사아자차카타파";
  const TProfileTexts profile{
      platform::Utf16ToAnsi(u"로컬 영역 연결"), platform::Utf16ToAnsi(name), "", "", "", "", ""};
  window.Save(profile);
  ASSERT_EQ(Cli({"save", Arg(name), "--connection", Arg(u"로컬 영역 연결"), "--auto-address",
                 "--file", cliFile})
                .Exit,
            0);
  EXPECT_EQ(ReadFile(cliFile), window.File());
  EXPECT_EQ(Cli({"show", Arg(name), "--file", cliFile}).Exit, 0);
}

}  // namespace
}  // namespace zandel::cli
