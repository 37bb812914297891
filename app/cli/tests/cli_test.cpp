// zandel-cli's commands in process, against a scratch folder: what each
// invocation prints on stdout and stderr, its exit code, and the profile file
// it leaves. (tests/frontends compares that file byte for byte with what the
// window writes for the same edits.)

#include "app/cli/cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/tests/cli_fixture.h"
#include "app/operations/profile_commands.h"
#include "app/operations/profile_store.h"
#include "app/operations/tests/ipconfig_report.h"
#include "platform/codepage.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profiles/field_value.h"
#include "profiles/mem_table.h"
#include "tests/support/scratch_folder.h"

namespace zandel::cli {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A save that sets every field. Tests use it as a starting point, because a value lost or left
// over later then shows.
const Args SaveOffice = {"save",      "office",       "--connection", "Local Area Connection",
                         "--address", "192.168.0.10", "--mask",       "255.255.255.0",
                         "--gateway", "192.168.0.1",  "--dns1",       "198.51.100.1",
                         "--dns2",    "198.51.100.2"};

// The console has nothing to do while a command runs, so the runner only
// waits for it.
TEST_F(CliTest, ApplyGivesTheRunnerNoWorkForTheWait) {
  ASSERT_EQ(Cli(SaveOffice).Exit, 0);
  // Even an empty report installs the recording runner. The exit code of apply is of no interest
  // here and is not checked.
  Report = "";
  Cli({"apply", "office"});
  // Each(false) would also hold for an empty list, so it is first made sure that a program was
  // asked for at all.
  ASSERT_FALSE(WorkForTheWait.empty());
  EXPECT_THAT(WorkForTheWait, Each(false));
}

// The dry run reads, prints and runs nothing else: the values and sources in
// force beside the profile's, and the command lines of the apply.
TEST_F(CliTest, ApplyDryRunShowsBothSidesAndTheCommandsAndRunsNothing) {
  ASSERT_EQ(Cli(SaveOffice).Exit, 0);
  ASSERT_EQ(
      Cli({"save", "auto", "--connection", "Local Area Connection", "--auto-address", "--auto-dns"})
          .Exit,
      0);
  Report = testing::IpconfigReport(
      {{"Local Area Connection", "172.16.5.40", "255.255.0.0", "172.16.0.1", "172.16.0.10", ""}});
  ShowConfig =
      "\r\nConfiguration for interface \"Local Area Connection\"\r\n"
      "    DHCP enabled:                         Yes\r\n"
      "    DNS servers configured through DHCP:  172.16.0.10\r\n\r\n";
  // Where netsh checks the servers, the lines ask it not to, as apply's do.
  const std::string validate =
      TCommandServices().DnsValidation == TDnsValidation::Skipped ? " validate=no" : "";
  const TRun text = Cli({"apply", "office", "--dry-run"});
  EXPECT_EQ(text.Exit, 0) << text.Err;
  EXPECT_EQ(text.Out,
            "Connection \"Local Area Connection\", profile \"office\": in force now -> asked\n"
            "Address source: automatic (DHCP) -> static\n"
            "IP address: 172.16.5.40 -> 192.168.0.10\n"
            "Subnet mask: 255.255.0.0 -> 255.255.255.0\n"
            "Default gateway: 172.16.0.1 -> 192.168.0.1\n"
            "DNS source: automatic (DHCP) -> static\n"
            "Preferred DNS server: 172.16.0.10 -> 198.51.100.1\n"
            "Alternate DNS server: (none) -> 198.51.100.2\n"
            "Apply would run:\n"
            "> netsh -c int ip set address name=\"Local Area Connection\" source=static "
            "addr=192.168.0.10 mask=255.255.255.0 gateway=192.168.0.1 gwmetric=0\n"
            "> netsh -c int ip set dns name=\"Local Area Connection\" source=static "
            "addr=198.51.100.1" +
                validate +
                "\n"
                "> netsh int ip add dns \"Local Area Connection\" 198.51.100.2 index=2" +
                validate + "\n");
  EXPECT_EQ(text.Err, "Nothing was run (--dry-run).\n");
  for (const std::string& line : Ran) {
    EXPECT_TRUE(line.starts_with("ipconfig") || line.starts_with("netsh interface ip show config"))
        << line;
  }

  ShowConfig.reset();
  const TRun json = Cli({"apply", "auto", "--dry-run", "--json"});
  EXPECT_EQ(json.Exit, 0) << json.Err;
  EXPECT_EQ(json.Out,
            "{\"connection\": \"Local Area Connection\", \"profile\": \"auto\",\n"
            "  \"inForce\": {\"addressSource\": \"unknown\", \"address\": \"172.16.5.40\", "
            "\"mask\": \"255.255.0.0\", \"gateway\": \"172.16.0.1\", \"dnsSource\": \"unknown\", "
            "\"dns1\": \"172.16.0.10\", \"dns2\": \"\"},\n"
            "  \"asked\": {\"addressSource\": \"dhcp\", \"address\": \"\", \"mask\": \"\", "
            "\"gateway\": \"\", \"dnsSource\": \"dhcp\", \"dns1\": \"\", \"dns2\": \"\"},\n"
            "  \"commands\": [\"netsh -c int ip set address name=\\\"Local Area Connection\\\" "
            "source=dhcp\", \"netsh interface ip set dns \\\"Local Area Connection\\\" dhcp\"],\n"
            "  \"refusal\": null}\n");

  const TRun missing = Cli({"apply", "office", "--dry-run", "--connection", "Wi-Fi"});
  EXPECT_EQ(missing.Exit, 1);
  EXPECT_EQ(missing.Err, "zandel-cli: ipconfig does not report the connection \"Wi-Fi\".\n");
  EXPECT_EQ(Cli({"apply", "office", "--json"}).Exit, 2);
  EXPECT_EQ(Cli({"apply", "office", "--dry-run", "--try"}).Exit, 2);
  EXPECT_EQ(Cli({"apply", "office", "--try", "0"}).Exit, 2);
}

TEST_F(CliTest, ASessionOfProfileCommands) {
  // Before the first save there is no profile file, which is said.
  const std::string noFile = "The current folder (" + std::filesystem::current_path().string() +
                             ") has no \"ZeVA.dat\", so no profiles are stored here.\n";
  const std::string homeJson =
      "{\"name\": \"home\", \"connection\": \"Wi-Fi\", \"address\": \"\", \"mask\": \"\", "
      "\"gateway\": \"\", \"dns1\": \"\", \"dns2\": \"\"}";
  const struct {
    Args Arguments;
    int Exit;
    std::string Out;
    std::string Err;
  } steps[] = {
      {{"list"}, 0, "", noFile},
      {{"list", "--json"}, 0, "[]\n", noFile},
      {{"export"}, 0, "[]\n", noFile},
      {{"show", "office"}, 1, "", noFile + "zandel-cli: no profile named \"office\".\n"},
      {SaveOffice, 0, "", "Profile \"office\" added.\n"},
      {{"save", "home", "--connection=Wi-Fi", "--auto-address", "--auto-dns"},
       0,
       "",
       "Profile \"home\" added.\n"},
      {{"list"}, 0, "office\tLocal Area Connection\t192.168.0.10\nhome\tWi-Fi\tautomatic\n", ""},
      // The objects of show --json, in an array.
      {{"list", "--json"},
       0,
       "[{\"name\": \"office\", \"connection\": \"Local Area Connection\", \"address\": "
       "\"192.168.0.10\", \"mask\": \"255.255.255.0\", \"gateway\": \"192.168.0.1\", \"dns1\": "
       "\"198.51.100.1\", \"dns2\": \"198.51.100.2\"}, " +
           homeJson + "]\n",
       ""},
      // A name cut to the field's 25 bytes says what was stored.
      {{"save", "a-name-longer-than-25-bytes!", "--connection", "c", "--auto-address"},
       0,
       "",
       "Profile \"a-name-longer-than-25-byt\" added.\nThe name is longer than 25 bytes; it is "
       "stored as \"a-name-longer-than-25-byt\".\n"},
      {{"delete", "a-name-longer-than-25-bytes!"},
       0,
       "",
       "Profile \"a-name-longer-than-25-bytes!\" deleted.\n"},
      {{"save", "office", "--address", "10.0.0.7", "--connection", "LAN", "--mask", "255.0.0.0"},
       0,
       "",
       "Profile \"office\" updated.\n"},
      {{"show", "office"},
       0,
       "Profile name: office\nConnection: LAN\nIP address: 10.0.0.7\nSubnet mask: 255.0.0.0\n"
       "Default gateway: \nPreferred DNS server: \nAlternate DNS server: \n",
       ""},
      {{"show", "home", "--json"}, 0, homeJson + "\n", ""},
      {{"show", "Home"}, 1, "", "zandel-cli: no profile named \"Home\".\n"},
      {{"delete", "home"}, 0, "", "Profile \"home\" deleted.\n"},
      {{"delete", "home"}, 1, "", "zandel-cli: no profile named \"home\".\n"},
      {{"export", "--format", "csv"},
       0,
       "name,connection,address,mask,gateway,dns1,dns2\r\noffice,LAN,10.0.0.7,255.0.0.0,,,\r\n",
       ""},
      {{"--file", "other.dat", "list"}, 0, "", "The profile file \"other.dat\" does not exist.\n"},
      {{"save", "x", "--connection", "c", "--auto-address", "--file", "other.dat"},
       0,
       "",
       "Profile \"x\" added.\n"},
      {{"list", "--file=other.dat"}, 0, "x\tc\tautomatic\n", ""},
      {{"delete", "--", "-x"}, 1, "", "zandel-cli: no profile named \"-x\".\n"},
  };
  for (const auto& [arguments, exitCode, out, err] : steps) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const TRun run = Cli(arguments);
    EXPECT_EQ(run.Exit, exitCode);
    EXPECT_EQ(run.Out, out);
    EXPECT_EQ(run.Err, err);
  }
  EXPECT_TRUE(std::filesystem::exists(Dir.Path() / "other.dat"));
}

TEST_F(CliTest, BadUsageExitsWithTwoAndTouchesNothing) {
  Cli(SaveOffice);
  const std::string before = File();
  std::vector<std::pair<Args, std::string>> cases = {
      {{}, "no command given"},
      {{"bogus"}, "unknown command \"bogus\""},
      {{"list", "extra"}, "unexpected argument \"extra\""},
      {{"show"}, "NAME is missing"},
      {{"show", "office", "--xml"}, "unknown option \"--xml\""},
      {{"list", "-x"}, "unknown option \"-x\""},
      {{"show", "office", "--json=yes"}, "unknown option \"--json=yes\""},
      {{"save", "x", "--connection"}, "option \"--connection\" needs a value"},
      {{"save", "x", "--address", "1.2.3.4", "--mask", "255.0.0.0"}, "--connection is missing"},
      {{"save", "x", "--connection", "c"}, "give \"--address\" or \"--auto-address\""},
      {{"save", "x", "--connection", "c", "--address", "1.2.3.4"},
       "\"--address\" needs \"--mask\""},
      {{"save", "x", "--connection", "c", "--auto-address", "--gateway", "g"},
       "\"--auto-address\" and \"--gateway\" cannot be given together"},
      {{"save", "x", "--connection", "c", "--auto-address", "--dns2", "d"},
       "\"--dns2\" needs \"--dns1\""},
      {{"save", "x", "--connection", "c", "--auto-address", "--auto-dns", "--dns1", "d"},
       "\"--auto-dns\" and \"--dns1\" cannot be given together"},
      {{"save", "", "--connection", "c", "--auto-address"}, "the profile name is empty"},
      {{"save", "x", "--connection", "a", "--connection", "b", "--auto-address"},
       "option \"--connection\" given twice"},
      {{"export", "--format", "xml"}, "unknown format \"xml\" (json or csv)"},
      {{"list", "--file", "a", "--file", "b"}, "option \"--file\" given twice"},
      {{"help", "bogus"}, "unknown command \"bogus\""},
      {{"--version", "list"}, "--version takes no command or other argument"},
      {{"--version", "--file", "x"}, "--version takes no command or other argument"},
      // The values are read as Apply reads them, before the file is touched.
      {{"save", "x", "--connection", "c", "--address", "999.1.2.3", "--mask", "255.255.255.0",
        "--gateway", "hello"},
       "the value of \"--address\" is not a valid IPv4 address; nothing was saved"},
      {{"save", "x", "--connection", "c", "--address", "10.0.0.1", "--mask", "255.0.255.0"},
       "the value of \"--mask\" is not a valid subnet mask; nothing was saved"},
      {{"save", "x", "--connection", "c", "--address", "10.0.0.1", "--mask", "255.0.0.0",
        "--gateway", "hello"},
       "the value of \"--gateway\" is not a valid IPv4 address; nothing was saved"},
      {{"save", "x", "--connection", "c", "--auto-address", "--dns1", "010.0.0.1"},
       "the value of \"--dns1\" is not a valid IPv4 address; nothing was saved"},
      {{"save", "office", "--connection", "c", "--auto-address", "--dns1", "10.0.0.1", "--dns2",
        "10.0.0"},
       "the value of \"--dns2\" is not a valid IPv4 address; nothing was saved"},
      // Only the empty text stands for automatic, as apply reads a profile.
      {{"save", "x", "--connection", "c", "--address", "  ", "--mask", "255.0.0.0"},
       "the value of \"--address\" is not a valid IPv4 address; nothing was saved"},
      {{"save", "x", "--connection", "c", "--auto-address", "--dns1", " "},
       "the value of \"--dns1\" is not a valid IPv4 address; nothing was saved"},
  };
  // Where arguments arrive as UTF-8, a character no ANSI code page holds.
  // (The Windows C runtime has replaced it before the program sees it.)
  if (platform::ArgumentCodePage() == platform::Utf8CodePage) {
    cases.push_back({{"save", "x", "--connection", "\xF0\x9F\x98\x80", "--auto-address"},
                     "an argument holds characters this system's code page cannot hold"});
  }
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const TRun run = Cli(arguments);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_THAT(run.Err, StartsWith("zandel-cli: " + message + ".\nTry \"zandel-cli "));
  }
  EXPECT_EQ(
      Cli({"save", "x", "--connection"}).Err,
      "zandel-cli: option \"--connection\" needs a value.\nTry \"zandel-cli save --help\".\n");
  EXPECT_EQ(File(), before);
}

TEST_F(CliTest, HelpForEveryCommand) {
  const TRun all = Cli({"--help"});
  EXPECT_EQ(all.Exit, 0);
  EXPECT_THAT(all.Out, StartsWith("zandel-cli [--file PATH] COMMAND ...\n"));
  for (const char* command :
       {"list", "show", "current", "save", "delete", "apply", "export", "import", "help"}) {
    SCOPED_TRACE(command);
    EXPECT_THAT(all.Out, HasSubstr(std::string("\n  zandel-cli ") + command));
    for (const Args& arguments : {Args{command, "--help"}, Args{"help", command}}) {
      const TRun run = Cli(arguments);
      EXPECT_EQ(run.Exit, 0);
      EXPECT_THAT(run.Out, StartsWith(std::string("zandel-cli ") + command));
      EXPECT_GT(run.Out.size(), std::string_view("zandel-cli ").size() + 40);
    }
  }
  // Help asks nothing else of the command line.
  EXPECT_EQ(Cli({"save", "--help"}).Exit, 0);
  const TRun version = Cli({"--version"});
  EXPECT_EQ(version.Exit, 0);
  // "zandel-cli", then the version's numbers and dots on the line.
  ASSERT_THAT(version.Out, StartsWith("zandel-cli "));
  const std::string number = version.Out.substr(std::string_view("zandel-cli ").size());
  EXPECT_THAT(number, ::testing::EndsWith("\n"));
  EXPECT_GT(number.size(), 3u);
  EXPECT_TRUE(std::all_of(number.begin(), number.end() - 1, [](char C) {
    return C == '.' || (C >= '0' && C <= '9');
  })) << number;
  EXPECT_EQ(version.Err, "");
}

TEST_F(CliTest, FailuresExitWithOneAndSayWhy) {
  // A profile file that is not one: nothing can be listed or saved over it.
  WriteFile("ZeVA.dat", "not a profile file");
  // Reading and writing commands are both tried: save has to read the old records first, and must
  // stop there.
  for (const Args& arguments : {Args{"list"}, SaveOffice}) {
    const TRun run = Cli(arguments);
    EXPECT_EQ(run.Exit, 1);
    EXPECT_THAT(run.Err, StartsWith("zandel-cli: "));
    EXPECT_THAT(run.Err, ::testing::EndsWith(".\n"));
  }
  // The unreadable content is kept byte for byte and is not replaced by a new, empty table.
  EXPECT_EQ(File(), "not a profile file");

  // A folder in the file's place cannot be replaced.
  std::filesystem::create_directory("folder.dat");
  const TRun run = Cli({"import", "folder.dat"});
  EXPECT_EQ(run.Exit, 1);
  // The message goes on with the platform's own reason, which differs between systems and is left
  // out of the comparison.
  EXPECT_THAT(run.Err, StartsWith("zandel-cli: cannot read \"folder.dat\": "));
}

TEST_F(CliTest, ExportAndImportCarryEveryFieldBothWays) {
  // The texts contain what each format has to escape: quotes and commas. The second profile also
  // combines an automatic address with a fixed DNS server, so empty fields stand before a filled
  // one.
  const Args saves[] = {
      SaveOffice,
      {"save", "quote \"and\" comma, too", "--connection", "Lab, 2nd floor", "--auto-address",
       "--dns1", "10.0.0.53"},
      {"save", "home", "--connection", "Wi-Fi", "--auto-address", "--auto-dns"},
  };
  for (const Args& save : saves) {
    ASSERT_EQ(Cli(save).Exit, 0);
  }
  const std::string original = File();
  for (const char* format : {"json", "csv"}) {
    SCOPED_TRACE(format);
    const TRun exported = Cli({"export", "--format", format});
    ASSERT_EQ(exported.Exit, 0);
    WriteFile("exported", exported.Out);
    // The copy does not exist yet, so all three records count as added.
    const TRun imported = Cli({"import", "exported", "--replace", "--file", "copy.dat"});
    EXPECT_EQ(imported.Exit, 0);
    EXPECT_EQ(imported.Err, "3 profiles imported (3 added, 0 updated).\n");
    // The imported file equals the original in every byte, so the order of the records and the
    // empty fields have survived too.
    EXPECT_EQ(ReadFile("copy.dat"), original);
    // The second format must start without a copy, or it could pass on what the first one left
    // behind.
    std::filesystem::remove("copy.dat");
  }
  const TRun json = Cli({"export"});
  // JSON puts a backslash before a quote, whereas CSV doubles it and encloses the field in quotes.
  EXPECT_THAT(json.Out, HasSubstr("\"name\": \"quote \\\"and\\\" comma, too\", "
                                  "\"connection\": \"Lab, 2nd floor\""));
  EXPECT_THAT(
      Cli({"export", "--format=csv"}).Out,
      HasSubstr("\r\n\"quote \"\"and\"\" comma, too\",\"Lab, 2nd floor\",,,,10.0.0.53,\r\n"));
}

// A profile file made elsewhere may hold fields without text, which export
// writes as null, and addresses of blanks alone, which the window stores as
// typed; the file exported imports again.
TEST_F(CliTest, AnExportWithNullFieldsImportsAgain) {
  {
    TProfileStore store = NewProfileStore();
    store.Table->OpenTable();
    store.Table->AddRecordValues({TFieldValue("LAN"), TFieldValue("nulls"), TFieldValue(),
                                  TFieldValue(), TFieldValue(), TFieldValue(), TFieldValue()});
    store.Table->AddRecordValues({TFieldValue("LAN"), TFieldValue("blanks"), TFieldValue("  "),
                                  TFieldValue(""), TFieldValue(" "), TFieldValue(" "),
                                  TFieldValue("")});
    SaveTableFile(*store.Table, (Dir.Path() / "ZeVA.dat").string(), store.Format.get());
  }
  const TRun exported = Cli({"export"});
  ASSERT_EQ(exported.Exit, 0);
  ASSERT_THAT(exported.Out, HasSubstr("\"address\": null"));
  WriteFile("exported.json", exported.Out);
  const TRun imported = Cli({"import", "exported.json", "--replace", "--file", "copy.dat"});
  EXPECT_EQ(imported.Exit, 0) << imported.Err;
  EXPECT_EQ(imported.Err, "2 profiles imported (2 added, 0 updated).\n");
  const std::string blanks =
      "{\"name\": \"blanks\", \"connection\": \"LAN\", \"address\": \"  \", \"mask\": \"\", "
      "\"gateway\": \" \", \"dns1\": \" \", \"dns2\": \"\"}";
  ASSERT_THAT(exported.Out, HasSubstr(blanks));
  EXPECT_EQ(Cli({"--file", "copy.dat", "show", "blanks", "--json"}).Out, blanks + "\n");
  // A field without text comes back as an empty one, which reads the same.
  EXPECT_EQ(Cli({"--file", "copy.dat", "list"}).Out, "nulls\tLAN\tautomatic\nblanks\tLAN\t  \n");
  EXPECT_EQ(Cli({"--file", "copy.dat", "show", "nulls", "--json"}).Out,
            "{\"name\": \"nulls\", \"connection\": \"LAN\", \"address\": \"\", \"mask\": \"\", "
            "\"gateway\": \"\", \"dns1\": \"\", \"dns2\": \"\"}\n");
}

TEST_F(CliTest, ImportSavesEachRecordByTheSaveRuleOrReplacesTheTable) {
  Cli(SaveOffice);
  Cli({"save", "home", "--connection", "Wi-Fi", "--auto-address"});
  // Columns in any order, some left out, a byte-order mark, CR LF and LF,
  // blank lines, a quoted comma, a name given twice (the later record wins).
  WriteFile("in.csv",
            "\xEF\xBB\xBF"
            "address,name,connection,mask\r\n"
            "10.9.9.8,office,x,255.0.0.0\r\n"
            "10.9.9.9,office,\"Lab, 2nd floor\",255.0.0.0\r\n"
            "\n"
            ",new,x,\n");
  TRun run = Cli({"import", "in.csv"});
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Err, "3 profiles imported (1 added, 2 updated).\n");
  EXPECT_EQ(Cli({"list"}).Out,
            "office\tLab, 2nd floor\t10.9.9.9\nhome\tWi-Fi\tautomatic\nnew\tx\tautomatic\n");
  EXPECT_EQ(Cli({"show", "office", "--json"}).Out,
            "{\"name\": \"office\", \"connection\": \"Lab, 2nd floor\", \"address\": "
            "\"10.9.9.9\", \"mask\": \"255.0.0.0\", \"gateway\": \"\", \"dns1\": \"\", \"dns2\": "
            "\"\"}\n");

  // One JSON object is one record; escapes are read.
  WriteFile("in.json", " {\"name\": \"solo\", \"connection\": \"A\\u0042 \\/C\"}");
  run = Cli({"import", "in.json", "--replace"});
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(Cli({"list"}).Out, "solo\tAB /C\tautomatic\n");

  // A file of no records with --replace empties the table.
  WriteFile("empty.json", "[]");
  EXPECT_EQ(Cli({"import", "empty.json", "--replace"}).Exit, 0);
  EXPECT_EQ(Cli({"list"}).Out, "");
}

TEST_F(CliTest, AnImportWithABadRecordNamesItsLineAndChangesNothing) {
  Cli(SaveOffice);
  const std::string before = File();
  const struct {
    std::string Content;
    std::string Message;
  } cases[] = {
      {"[\n{\"name\": \"a\"},\n{\"name\": \"b\"},\n{\"name\": \"c\",}\n]",
       "line 4: not well-formed JSON"},
      {"[\n{\"name\": \"a\"},\n\"b\"\n]", "line 3: a profile must be an object"},
      {"[{\"name\": \"a\",\n \"colour\": \"red\"}]", "line 1: unknown field \"colour\""},
      {"[{\"name\": \"a\"},\n {\"name\": \"b\", \"name\": \"c\"}]",
       "line 2: field \"name\" given twice"},
      {"[{\"name\": \"a\", \"dns1\": 1}]", "line 1: the value of \"dns1\" is not a text"},
      {"[{\"name\": \"a\"}, {\"connection\": \"c\"}]", "line 1: the profile has no name"},
      {"[{\"name\": \"\\ud800\"}]", "line 1: not well-formed JSON"},
      {std::string(100, '[') + std::string(100, ']'), "line 1: not well-formed JSON"},
      {"[{\"name\": \"a\"},\n{\"name\": \"b\", \"connection\": \"\\ud83d\\ude00\"}]",
       "line 2: the value of \"connection\" holds characters this system's code page cannot "
       "hold"},
      {"name,colour\na,b\n", "line 1: unknown field \"colour\""},
      {"connection\nc\n", "line 1: the header has no column \"name\""},
      {"name,Name\n", "line 1: unknown field \"Name\""},
      {"name,dns1,dns1\n", "line 1: field \"dns1\" given twice"},
      {"name,connection\na,b\nc\n", "line 3: the record has more or fewer fields than the header"},
      {"name,connection\na,\"b\nc\"\r\nd,\"e\n", "line 4: not well-formed CSV"},
      {"name\na\"b\n", "line 2: not well-formed CSV"},
      {"name\n\"a\"b\n", "line 2: not well-formed CSV"},
      {"name,connection\nok,x\n,x\n", "line 3: the profile has no name"},
      {"name\n\xff\xfe\n",
       "line 2: the value of \"name\" holds characters this system's code page "
       "cannot hold"},
      // What Apply refuses, or list would print as a terminal's control.
      {"[{\"name\": \"a\"},\n{\"name\": \"\\u001b[2J\"}]",
       "line 2: the value of \"name\" holds a control character"},
      {"[{\"name\": \"a\\u0000b\"}]", "line 1: the value of \"name\" holds a control character"},
      {"name\n\"a\nb\"\n", "line 2: the value of \"name\" holds a control character"},
      {"name,connection\nok,x\nb,\"two\nlines\"\n",
       "line 3: the value of \"connection\" holds a double quote, a line break or another "
       "control character"},
      {"[{\"name\": \"a\", \"connection\": \"\\\"quoted\\\"\"}]",
       "line 1: the value of \"connection\" holds a double quote, a line break or another "
       "control character"},
      // Addresses as Apply reads them.
      {"name,address,mask\na,10.0.0.256,255.0.0.0\n",
       "line 2: the value of \"address\" is not a valid IPv4 address"},
      {"name,address,mask\na,10.0.0.01,255.0.0.0\n",
       "line 2: the value of \"address\" is not a valid IPv4 address"},
      {"name,address,mask\na,10.0.0.1,255.0.255.0\n",
       "line 2: the value of \"mask\" is not a valid subnet mask"},
      {"name,address\na,10.0.0.1\n", "line 2: the address has no \"mask\""},
      {"[{\"name\": \"a\", \"gateway\": \"10.1\"}]",
       "line 1: the value of \"gateway\" is not a valid IPv4 address"},
      {"[{\"name\": \"a\", \"dns1\": \"1.2.3.4\", \"dns2\": \"x\"}]",
       "line 1: the value of \"dns2\" is not a valid IPv4 address"},
      // JSON in UTF-16, with and without its byte-order mark, and a string
      // alone, are JSON that cannot be read, not CSV.
      {std::string("\xFF\xFE[\0{\0}\0]\0", 10),
       "line 1: JSON in UTF-16, which cannot be read (save it as UTF-8)"},
      {std::string("[\0{\0}\0]\0", 8),
       "line 1: JSON in UTF-16, which cannot be read (save it as UTF-8)"},
      {"\n\"office\"\n", "line 2: neither a list of profiles nor one profile"},
  };
  for (const auto& [content, message] : cases) {
    SCOPED_TRACE(content);
    WriteFile("bad", content);
    for (const Args& arguments : {Args{"import", "bad"}, Args{"import", "bad", "--replace"}}) {
      const TRun run = Cli(arguments);
      EXPECT_EQ(run.Exit, 1);
      EXPECT_EQ(run.Err, "zandel-cli: bad, " + message + "; nothing was imported.\n");
    }
    EXPECT_EQ(File(), before);
  }
  WriteFile("bad", "\n\"b\"");
  EXPECT_EQ(Cli({"import", "bad", "--format", "json"}).Err,
            "zandel-cli: bad, line 2: neither a list of profiles nor one profile; nothing was "
            "imported.\n");
  // The format named wins over the content's look.
  WriteFile("bad", "[{\"name\": \"a\"}]");
  EXPECT_EQ(Cli({"import", "bad", "--format", "csv"}).Err,
            "zandel-cli: bad, line 1: not well-formed CSV; nothing was imported.\n");
}

TEST_F(CliTest, NonAsciiTextIsAnsiInTheFileAndUtf8InTheExchange) {
  const std::u16string cafe = u"Caf\u00e9";
  // A code page without this letter may put another in its place instead of failing, so the text
  // is converted there and back and compared.
  if (platform::AnsiToUtf16(platform::Utf16ToAnsi(cafe)) != cafe) {
    GTEST_SKIP() << "the ANSI code page here has no e with acute";
  }
  ASSERT_EQ(Cli({"save", Arg(cafe), "--connection", Arg(cafe), "--auto-address"}).Exit, 0);
  // The expected bytes contain zeros, so the length 10 is given explicitly; without it the string
  // would end at the first zero. The literal is split because C, a and f are hexadecimal digits
  // and would be read as part of the escape before them.
  EXPECT_THAT(File(), HasSubstr(std::string("\x14\x05\x00\x00\x00"
                                            "Caf\xc3\xa9",
                                            10)));
  EXPECT_THAT(Cli({"export", "--format", "csv"}).Out, HasSubstr("\r\nCaf\xc3\xa9,Caf\xc3\xa9,"));
  // The escape stands for the same letter, so once converted the name matches the saved profile.
  WriteFile("in.json", "[{\"name\": \"Caf\\u00e9\", \"connection\": \"x\"}]");
  EXPECT_EQ(Cli({"import", "in.json"}).Exit, 0);
  // The connection has changed to x, which shows that the import updated the record saved from the
  // command line and did not add a second one.
  EXPECT_EQ(Cli({"show", Arg(cafe), "--json"}).Out,
            "{\"name\": \"Caf\xc3\xa9\", \"connection\": \"x\", \"address\": \"\", \"mask\": \"\", "
            "\"gateway\": \"\", \"dns1\": \"\", \"dns2\": \"\"}\n");
}

TEST_F(CliTest, CurrentShowsEachConnectionsOwnSettings) {
  // No report is set yet, so ipconfig cannot be run and the command fails as a whole.
  EXPECT_EQ(Cli({"current"}).Err,
            "zandel-cli: the settings in force could not be read through ipconfig.\n");
  // The second connection has no values at all. Its text shows "(none)" for them, its JSON empty
  // strings.
  Report = testing::IpconfigReport({{"Local Area Connection", "172.16.5.40", "255.255.0.0",
                                     "172.16.0.1", "172.16.0.10", "172.16.0.11"},
                                    {"Lab Network", "", "", "", "", ""}});
  const std::string local =
      "Now in force on \"Local Area Connection\":\nIP address: 172.16.5.40\n"
      "Subnet mask: 255.255.0.0\nDefault gateway: 172.16.0.1\n"
      "DNS servers: 172.16.0.10, 172.16.0.11\n";
  const std::string lab =
      "Now in force on \"Lab Network\":\nIP address: (none)\nSubnet mask: (none)\n"
      "Default gateway: (none)\nDNS servers: (none)\n";
  const std::string localJson =
      "{\"connection\": \"Local Area Connection\", \"address\": \"172.16.5.40\", "
      "\"mask\": \"255.255.0.0\", \"gateway\": \"172.16.0.1\", \"dns1\": \"172.16.0.10\", "
      "\"dns2\": \"172.16.0.11\"}";
  const std::string labJson =
      "{\"connection\": \"Lab Network\", \"address\": \"\", \"mask\": \"\", "
      "\"gateway\": \"\", \"dns1\": \"\", \"dns2\": \"\"}";
  // With a connection named, JSON is a single object; without one it is a list, even of one
  // element. Text blocks are separated by a blank line. The connection is matched with its case,
  // so the name in small letters is not found.
  const struct {
    Args Arguments;
    int Exit;
    std::string Out;
    std::string Err;
  } cases[] = {
      {{"current"}, 0, local + "\n" + lab, ""},
      {{"current", "Lab Network"}, 0, lab, ""},
      {{"current", "Local Area Connection", "--json"}, 0, localJson + "\n", ""},
      {{"current", "--json"}, 0, "[\n  " + localJson + ",\n  " + labJson + "\n]\n", ""},
      {{"current", "local area connection"},
       1,
       "",
       "zandel-cli: ipconfig does not report the connection \"local area connection\".\n"},
  };
  for (const auto& [arguments, exitCode, out, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const TRun run = Cli(arguments);
    EXPECT_EQ(run.Exit, exitCode);
    EXPECT_EQ(run.Out, out);
    EXPECT_EQ(run.Err, err);
  }
  // The DNS servers are listed only with "/all".
  EXPECT_EQ(Captures, std::vector<bool>(std::size(cases), true));
}

// Where the system keeps adapter data, current lists its connections without
// running ipconfig; a name cut to the 25 bytes a profile keeps shows its
// connection by the whole name; a name the system does not know is looked
// for in ipconfig's report.
TEST_F(CliTest, CurrentReadsTheSystemsAdapterDataFirst) {
  Adapters = std::vector<platform::AdapterSettings>{
      {"VirtualBox Host-Only Network", "192.168.56.1", "255.255.255.0", "", "10.0.0.53", ""}};
  Report = testing::IpconfigReport({{"Lab Network", "10.1.1.5", "255.255.255.0", "", "", ""}});
  const std::string box =
      "Now in force on \"VirtualBox Host-Only Network\":\nIP address: 192.168.56.1\n"
      "Subnet mask: 255.255.255.0\nDefault gateway: (none)\nDNS servers: 10.0.0.53\n";
  EXPECT_EQ(Cli({"current"}).Out, box);
  EXPECT_EQ(Cli({"current", "VirtualBox Host-Only Netw"}).Out, box);
  EXPECT_TRUE(Captures.empty());
  EXPECT_EQ(Cli({"current", "Lab Network"}).Out,
            "Now in force on \"Lab Network\":\nIP address: 10.1.1.5\nSubnet mask: "
            "255.255.255.0\nDefault gateway: (none)\nDNS servers: (none)\n");
  EXPECT_EQ(Captures, std::vector<bool>{true});
}

}  // namespace
}  // namespace zandel::cli
