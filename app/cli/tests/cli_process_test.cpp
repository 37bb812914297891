// The real zandel-cli program, started as a script would start it: its exit
// codes and, on a Korean system, its texts through the console's code page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/cli/tests/program_folder.h"
#include "app/operations/profile_commands.h"
#include "app/operations/tests/korean_profile_file.h"
#include "netconfig/command_runner.h"
#include "platform/adapters.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "tests/support/scratch_folder.h"

namespace zandel::cli {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

std::string Executable(const std::string& Name) {
#ifdef _WIN32
  return Name + ".exe";
#else
  return Name;
#endif
}

// The zandel-cli the build put beside this program, by its full path: a bare
// name is looked up where the system keeps its own tools.
platform::ProcessResult Program(std::vector<std::string> Arguments) {
  Arguments.insert(Arguments.begin(),
                   (testing::ProgramFolder() / Executable("zandel-cli")).string());
  return platform::RunProcess(Arguments, 60s);
}

// Sets a variable of the environment that the children started meanwhile
// inherit, and restores it afterwards.
class TChildEnvironment {
 public:
  TChildEnvironment(std::string Name, const std::string& Value) : FName(std::move(Name)) {
    const char* previous = std::getenv(FName.c_str());
    FPrevious = previous == nullptr ? "" : previous;
    Set(Value);
  }
  ~TChildEnvironment() { Set(FPrevious); }
  TChildEnvironment(const TChildEnvironment&) = delete;
  TChildEnvironment& operator=(const TChildEnvironment&) = delete;

 private:
  void Set(const std::string& Value) const {
#ifdef _WIN32
    _putenv_s(FName.c_str(), Value.c_str());
#else
    setenv(FName.c_str(), Value.c_str(), 1);
#endif
  }
  std::string FName;
  std::string FPrevious;
};

std::string Console(std::u16string_view Text) {
  return platform::FromUtf16(Text, platform::ConsoleCodePage());
}

TEST(CliProgram, ExitsWithZeroOneOrTwo) {
  const testing::ScratchCurrentDirectory folder;
  const struct {
    std::vector<std::string> Arguments;
    int Exit;
  } cases[] = {
      {{"save", "office", "--connection", "LAN", "--auto-address"}, 0},
      {{"list"}, 0},
      {{"delete", "nobody"}, 1},
      {{}, 2},
      {{"list", "--bogus"}, 2},
  };
  for (const auto& [arguments, exitCode] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const platform::ProcessResult result = Program(arguments);
    ASSERT_EQ(result.Outcome, platform::ProcessOutcome::Exited) << result.Reason;
    EXPECT_EQ(result.ExitCode, exitCode) << result.Output;
  }
  EXPECT_THAT(Program({"list"}).Output, HasSubstr("office\tLAN\t"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "ZeVA.dat"));
}

// The window program prints its version and ends without opening a window
// (no display here), the same version as zandel-cli's.
TEST(CliProgram, TheWindowProgramTellsTheSameVersion) {
#ifdef _WIN32
  GTEST_SKIP() << "zandel.exe is a window program without a console to print to";
#endif
  const std::filesystem::path window = testing::ProgramFolder() / Executable("zandel");
  if (!std::filesystem::exists(window)) {
    GTEST_SKIP() << "the window program is built elsewhere here";
  }
  const TChildEnvironment noDisplay("DISPLAY", "");
  const TChildEnvironment noPlatform("QT_QPA_PLATFORM", "xcb");
  const platform::ProcessResult shown = platform::RunProcess({window.string(), "--version"}, 60s);
  const platform::ProcessResult cli = Program({"--version"});
  EXPECT_EQ(shown.ExitCode, 0) << shown.Output;
  EXPECT_EQ(cli.ExitCode, 0);
  ASSERT_THAT(cli.Output, ::testing::StartsWith("zandel-cli "));
  EXPECT_EQ(shown.Output, "zandel " + cli.Output.substr(std::string_view("zandel-cli ").size()));
}

TEST(CliProgram, SpeaksKoreanOnAKoreanSystem) {
  if (platform::AnsiCodePage() != 949) {
    GTEST_SKIP() << "needs a Korean system (LC_ALL=ko_KR.UTF-8)";
  }
  const testing::ScratchCurrentDirectory folder;
  const std::string name = platform::Utf16ToAnsi(u"사무실");
  platform::ProcessResult result = Program(
      {"save", name, "--connection", platform::Utf16ToAnsi(u"로컬 영역 연결"), "--auto-address"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Output, Console(u"프로필 \"사무실\"을(를) 추가했습니다.\n"));
  result = Program({"list"});
  EXPECT_EQ(result.Output, Console(u"사무실\t로컬 영역 연결\t자동\n"));
  // The exchange format is UTF-8 whatever the console's code page.
  result = Program({"export", "--format", "csv"});
  EXPECT_THAT(result.Output, HasSubstr(platform::FromUtf16(u"\r\n사무실,로컬 영역 연결,,,,,\r\n",
                                                           platform::Utf8CodePage)));
}

// A profile file written on a Korean system, kept by zandel-cli where the code
// page cannot hold Hangul (the C and POSIX locales, an English one; under Wine
// the English system): a save that does not edit the Korean profile leaves
// its bytes as they were, and the program shows, finds and exports it by its
// real name.
using testing::Korean;
using testing::RecordBytes;
using testing::SavedOnAKoreanSystem;
using testing::Utf8;

TEST(CliProgram, KeepsWhatTheCodePageCannotHold) {
  const TProfileTexts office{"LAN", "office", "10.0.0.1", "255.0.0.0", "", "", ""};
  const TProfileTexts korean{
      Korean(u"로컬 영역 연결"), Korean(u"사무실"), "10.0.0.2", "255.0.0.0", "", "", ""};
  const TProfileTexts home{"Wi-Fi", "home", "", "", "", "", ""};
  const std::string file = SavedOnAKoreanSystem({office, korean, home});
  const std::string record = RecordBytes(korean);
  ASSERT_NE(file.find(record), std::string::npos);

#ifdef _WIN32
  const std::vector<std::string> locales = {""};  // the system's
#else
  const std::vector<std::string> locales = {"C", "POSIX", "C.UTF-8", "en_US.UTF-8"};
#endif
#ifdef _WIN32
  // Windows hands the program its arguments in UTF-16, so Hangul reaches
  // it on an English system too. On a Korean one the program shares this
  // system's code page, which holds Hangul: nothing of it is refused there.
  const bool hangulArguments = platform::AnsiCodePage() != 949;
#else
  // Arguments in Hangul reach the program where they arrive as UTF-8 and
  // this process can write them.
  const bool hangulArguments =
      platform::ArgumentCodePage() == platform::Utf8CodePage && platform::AnsiCodePage() == 949;
#endif
  for (const std::string& locale : locales) {
    SCOPED_TRACE("LC_ALL=" + locale);
    const testing::ScratchCurrentDirectory folder;
    std::ofstream(folder.Path() / "ZeVA.dat", std::ios::binary) << file;
    const TChildEnvironment environment("LC_ALL", locale.empty() ? "C" : locale);
    const auto stored = [&folder] {
      std::ifstream in(folder.Path() / "ZeVA.dat", std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Hangul in UTF-8, as it is typed.
    const auto run = [](std::vector<std::string> Arguments, int Exit) {
      Arguments.insert(Arguments.begin(),
                       (testing::ProgramFolder() / Executable("zandel-cli")).string());
      const platform::ProcessResult result = testing::RunWithUtf8Arguments(Arguments);
      EXPECT_EQ(result.ExitCode, Exit) << result.Reason << result.Output;
      return result.Output;
    };

    run({"save", "office", "--connection", "LAN", "--address", "10.0.0.9", "--mask", "255.0.0.0"},
        0);
    EXPECT_NE(stored().find(record), std::string::npos);
    run({"delete", "home"}, 0);
    EXPECT_NE(stored().find(record), std::string::npos);
    run({"save", "lab", "--connection", "LAN", "--auto-address"}, 0);
    EXPECT_NE(stored().find(record), std::string::npos);
    if (platform::ConsoleCodePage() == platform::Utf8CodePage) {
      EXPECT_THAT(run({"list"}, 0), HasSubstr(Utf8(u"사무실\t로컬 영역 연결\t10.0.0.2\n")));
    }
    EXPECT_THAT(run({"export"}, 0), HasSubstr(Utf8(u"\"name\": \"사무실\", \"connection\": "
                                                   u"\"로컬 영역 연결\"")));
    if (!hangulArguments) {
      continue;
    }
    // Found by the real name; apply then refuses the connection netsh
    // could not be given.
    EXPECT_THAT(run({"show", Utf8(u"사무실"), "--json"}, 0),
                HasSubstr(Utf8(u"\"connection\": \"로컬 영역 연결\"")));
    EXPECT_THAT(run({"apply", Utf8(u"사무실")}, 1),
                HasSubstr("the connection name holds characters this system's code page cannot "
                          "hold; no command was run."));
    // Messages name a profile by its real text, as the console shows it.
    EXPECT_THAT(run({"show", Utf8(u"없는 이름")}, 1),
                HasSubstr(Console(u"no profile named \"없는 이름\".")));
    // A new text the code page cannot hold is refused; the file stays.
    const std::string before = stored();
    EXPECT_THAT(run({"save", Utf8(u"새 이름"), "--connection", "LAN", "--auto-address"}, 2),
                HasSubstr("code page"));
    EXPECT_THAT(run({"save", Utf8(u"사무실"), "--connection", Utf8(u"무선"), "--auto-address"}, 2),
                HasSubstr("code page"));
    EXPECT_EQ(stored(), before);
    // The Korean profile saved again with its own connection keeps both texts.
    EXPECT_THAT(run({"save", Utf8(u"사무실"), "--connection", Utf8(u"로컬 영역 연결"), "--address",
                     "10.0.0.5", "--mask", "255.0.0.0"},
                    0),
                HasSubstr(Console(u"Profile \"사무실\" updated.")));
    EXPECT_THAT(run({"export", "--format", "csv"}, 0),
                HasSubstr(Utf8(u"\r\n사무실,로컬 영역 연결,10.0.0.5,255.0.0.0,,,\r\n")));
    EXPECT_THAT(run({"delete", Utf8(u"사무실")}, 0),
                HasSubstr(Console(u"Profile \"사무실\" deleted.")));
    EXPECT_EQ(stored().find(Utf8(u"사무실")), std::string::npos);
  }
}

// A copy of zandel-cli in a folder of its own, with the stand-in beside it
// as netsh and ipconfig: with no install's helper folder near that folder,
// the program finds its tools beside itself on POSIX; the Windows test build
// takes them from the folder that the test switch names.
class CliStandIns : public ::testing::Test {
 public:
  CliStandIns() {
    namespace fs = std::filesystem;
    const fs::path built = testing::ProgramFolder();
    fs::copy_file(built / Executable("zandel-cli"), Dir.Path() / Executable("zandel-cli"));
    for (const char* tool : {"netsh", "ipconfig"}) {
      fs::copy_file(built / Executable("zandel_standin_network_tool"),
                    Dir.Path() / Executable(tool));
    }
  }
  platform::ProcessResult Cli(std::vector<std::string> Arguments) {
    // The child runs on an English system whatever this one is.
    const TChildEnvironment english("LC_ALL", "C.UTF-8");
    const TChildEnvironment tools("ZANDEL_TEST_TOOL_FOLDER", Dir.Path().string());
    Arguments.insert(Arguments.begin(), (Dir.Path() / Executable("zandel-cli")).string());
    return platform::RunProcess(Arguments, 60s);
  }
  // A profile with static settings on "LAN".
  platform::ProcessResult SaveOffice() {
    return Cli({"save", "office", "--connection", "LAN", "--address", "10.0.0.5", "--mask",
                "255.255.255.0", "--gateway", "10.0.0.1", "--dns1", "10.0.0.53", "--dns2",
                "10.0.0.54"});
  }
  std::string NetshLog() const {
    std::ifstream in(Dir.Path() / "standin-netsh.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing::ScratchCurrentDirectory Dir;
};

TEST_F(CliStandIns, ApplyRunsTheWindowsCommandsAndReadsBackWhatIsInForce) {
  ASSERT_EQ(SaveOffice().ExitCode, 0);
  ASSERT_EQ(Cli({"save", "dhcp", "--connection", "LAN", "--auto-address", "--auto-dns"}).ExitCode,
            0);

  platform::ProcessResult result = Cli({"apply", "office"});
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  // Windows' netsh (since Windows 7) is told not to check the servers.
  const std::string validation = platform::NetshValidatesDnsServers() ? " validate=no" : "";
  const std::string staticLines =
      "netsh -c int ip set address name=LAN source=static addr=10.0.0.5 mask=255.255.255.0 "
      "gateway=10.0.0.1 gwmetric=0\n"
      "netsh -c int ip set dns name=LAN source=static addr=10.0.0.53" +
      validation + "\nnetsh int ip add dns LAN 10.0.0.54 index=2" + validation + "\n";
  EXPECT_EQ(NetshLog(), staticLines);
  EXPECT_EQ(result.Output,
            "> netsh -c int ip set address name=\"LAN\" source=static addr=10.0.0.5 "
            "mask=255.255.255.0 gateway=10.0.0.1 gwmetric=0\n"
            "> netsh -c int ip set dns name=\"LAN\" source=static addr=10.0.0.53" +
                validation + "\n> netsh int ip add dns \"LAN\" 10.0.0.54 index=2" + validation +
                "\n"
                "Checking the settings now in force.\n"
                "The network set was completed.\n\n"
                "Now in force on \"LAN\":\nIP address: 10.0.0.5\nSubnet mask: 255.255.255.0\n"
                "Default gateway: 10.0.0.1\nDNS servers: 10.0.0.53, 10.0.0.54\n");

  result = Cli({"apply", "dhcp"});
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(NetshLog(), staticLines +
                            "netsh -c int ip set address name=LAN source=dhcp\n"
                            "netsh interface ip set dns LAN dhcp\n");
  EXPECT_THAT(result.Output, HasSubstr("\nIP address: 10.0.0.100\n"));
  EXPECT_THAT(result.Output, ::testing::Not(HasSubstr("Warning")));

  // netsh's failure, in its own words, and exit code 1; nothing was changed,
  // so nothing is compared.
  result = Cli({"apply", "office", "--connection", "missing"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Output, HasSubstr("zandel-cli: The network set failed. Attempt again.\n"
                                       "The command ended with exit code 1.\n"
                                       "The interface \"missing\" was not found.\n"));
  EXPECT_THAT(result.Output,
              HasSubstr("Warning: ipconfig does not report the connection \"missing\"."));

  result = Cli({"apply", "nobody"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Output, "zandel-cli: no profile named \"nobody\".\n");
}

// A name this English system's code page cannot hold, from a Korean system's
// file: the dry run names it by its real text.
TEST_F(CliStandIns, ADryRunNamesTheProfileByItsRealText) {
#ifdef _WIN32
  if (platform::AnsiCodePage() == 949) {
#else
  if (platform::AnsiCodePage() != 949) {
#endif
    GTEST_SKIP() << "the name is given where the program's code page cannot hold it";
  }
  std::ofstream("ZeVA.dat", std::ios::binary)
      << testing::SavedOnAKoreanSystem({{"LAN", testing::Korean(u"사무실"), "", "", "", "", ""}});
  // "LAN" is in force, as DHCP set it.
  std::ofstream("standin-netsh.log") << "netsh -c int ip set address name=LAN source=dhcp\n";
  const TChildEnvironment english("LC_ALL", "C.UTF-8");
  const TChildEnvironment tools("ZANDEL_TEST_TOOL_FOLDER", Dir.Path().string());
  const platform::ProcessResult result =
      testing::RunWithUtf8Arguments({(Dir.Path() / Executable("zandel-cli")).string(), "apply",
                                     testing::Utf8(u"사무실"), "--dry-run"});
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_THAT(result.Output, HasSubstr(Console(u"Connection \"LAN\", profile \"사무실\": in "
                                               u"force now -> asked\n")));
}

// A trial records what is in force in the user's state folder, and its
// put-back runs the apply sequence's own command lines for it: DHCP's here,
// then static ones, each the same forms as apply's.
TEST_F(CliStandIns, ATrialRecordsTheSettingsAndPutsThemBackWithTheSameCommands) {
  namespace fs = std::filesystem;
#ifdef _WIN32
  const TChildEnvironment state("LOCALAPPDATA", (Dir.Path() / "state").string());
  const fs::path record = Dir.Path() / "state" / "Zandel" / "try.state";
#else
  const TChildEnvironment state("XDG_STATE_HOME", (Dir.Path() / "state").string());
  const fs::path record = Dir.Path() / "state" / "zandel" / "try.state";
#endif
  fs::create_directories(Dir.Path() / "state");
  // Where netsh checks DNS servers, apply's lines ask it not to.
  const std::string validate =
      TCommandServices().DnsValidation == TDnsValidation::Skipped ? " validate=no" : "";
  // Set once here, so that the trial's thread and this one agree on them.
  const TChildEnvironment english("LC_ALL", "C.UTF-8");
  const TChildEnvironment tools("ZANDEL_TEST_TOOL_FOLDER", Dir.Path().string());
  ASSERT_EQ(SaveOffice().ExitCode, 0);
  ASSERT_EQ(Cli({"save", "dhcp", "--connection", "LAN", "--auto-address", "--auto-dns"}).ExitCode,
            0);
  ASSERT_EQ(Cli({"apply", "dhcp"}).ExitCode, 0);
  const std::string dhcpLines =
      "netsh -c int ip set address name=LAN source=dhcp\n"
      "netsh interface ip set dns LAN dhcp\n";
  ASSERT_EQ(NetshLog(), dhcpLines);

  platform::ProcessResult trial;
  std::thread terminal([&] { trial = Cli({"apply", "office", "--try", "30"}); });
  std::string recorded;
  for (int wait = 0; wait < 400 && NetshLog().find("index=2") == std::string::npos; ++wait) {
    std::this_thread::sleep_for(50ms);
  }
  {
    std::ifstream in(record, std::ios::binary);
    recorded.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const platform::ProcessResult revert = Cli({"revert"});
  terminal.join();
  EXPECT_THAT(recorded, HasSubstr("\nconnection=LAN\naddress-from-dhcp=yes\naddress=\nmask=\n"
                                  "gateway=\ndns-from-dhcp=yes\ndns1=\ndns2=\n"));
  EXPECT_EQ(revert.ExitCode, 0) << revert.Output;
  EXPECT_THAT(revert.Output,
              HasSubstr("Putting back on \"LAN\" the settings recorded before the trial: address "
                        "by DHCP; DNS servers by DHCP\n"
                        "> netsh -c int ip set address name=\"LAN\" source=dhcp\n"
                        "> netsh interface ip set dns \"LAN\" dhcp\n"));
  EXPECT_EQ(trial.ExitCode, 1) << trial.Output;
  EXPECT_THAT(trial.Output, HasSubstr("The settings in force on \"LAN\" are recorded in "));
  EXPECT_THAT(trial.Output, HasSubstr("try.state.\n"));
  EXPECT_THAT(trial.Output,
              HasSubstr("zandel-cli: the settings recorded before the trial were put back.\n"));
  EXPECT_THAT(NetshLog(), ::testing::EndsWith("index=2" + validate + "\n" + dhcpLines));
  EXPECT_FALSE(fs::exists(record));

  // From static settings: the background process puts them back once the
  // time is up, with apply's static command lines.
  ASSERT_EQ(Cli({"apply", "office"}).ExitCode, 0);
  const std::string staticLines =
      "netsh -c int ip set address name=LAN source=static addr=10.0.0.5 mask=255.255.255.0 "
      "gateway=10.0.0.1 gwmetric=0\n"
      "netsh -c int ip set dns name=LAN source=static addr=10.0.0.53" +
      validate + "\nnetsh int ip add dns LAN 10.0.0.54 index=2" + validate + "\n";
  trial = Cli({"apply", "dhcp", "--try", "1"});
  EXPECT_EQ(trial.ExitCode, 1) << trial.Output;
  EXPECT_THAT(NetshLog(), ::testing::EndsWith(staticLines + dhcpLines + staticLines));
  EXPECT_FALSE(fs::exists(record));
}

#ifdef _WIN32
// Without an administrator's rights apply runs its commands in zandel-cli
// started again with them: under Wine the test build's switch stands in for
// the consent prompt, and Wine's runas starts the helper at once. What it
// hands back reads as a direct run; a refused prompt runs nothing.
TEST_F(CliStandIns, ApplyWithoutRightsRunsTheCommandsInTheElevatedHelper) {
  ASSERT_EQ(SaveOffice().ExitCode, 0);
  for (const std::vector<std::string>& apply :
       {std::vector<std::string>{"apply", "office"},
        std::vector<std::string>{"apply", "office", "--connection", "missing"}}) {
    SCOPED_TRACE(apply.back());
    std::filesystem::remove(Dir.Path() / "standin-netsh.log");
    const platform::ProcessResult direct = Cli(apply);
    const std::string directLog = NetshLog();
    std::filesystem::remove(Dir.Path() / "standin-netsh.log");
    platform::ProcessResult elevated;
    {
      const TChildEnvironment consent("ZANDEL_TEST_CONSENT", "grant");
      elevated = Cli(apply);
    }
    EXPECT_EQ(elevated.ExitCode, direct.ExitCode);
    EXPECT_EQ(elevated.Output, direct.Output);
    EXPECT_EQ(NetshLog(), directLog);
  }

  std::filesystem::remove(Dir.Path() / "standin-netsh.log");
  const TChildEnvironment consent("ZANDEL_TEST_CONSENT", "refuse");
  const platform::ProcessResult refused = Cli({"apply", "office"});
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_EQ(refused.Output,
            "zandel-cli: The request for administrator rights was refused or cancelled; nothing "
            "was changed.\n");
  EXPECT_EQ(NetshLog(), "");
}
#endif

}  // namespace
}  // namespace zandel::cli
