// The Apply button's sequence through the Fake controls, with the processes
// scripted: each command line is logged as "Run(line)" where it starts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form/form_main.h"
#include "app/form/tests/fake_controls.h"
#include "app/operations/tests/ipconfig_report.h"
#include "platform/codepage.h"
#include "tests/support/scratch_folder.h"

namespace zandel::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

std::string Ansi(std::u16string_view Text) {
  return platform::Utf16ToAnsi(Text);
}

const std::string KoAddressStep = Ansi(u"IP 를 변경중입니다. 잠시만 기다리세요.");
const std::string KoDnsStep = Ansi(u"DNS를 변경중입니다. 잠시만 기다리세요.");
const std::string KoSuccess = Ansi(u"네트워크 설정이 완료되었습니다.");
const std::string KoFailure = Ansi(u"네트워크 설정이 실패하였습니다. 다시 시도하세요.");
const std::string EnAddressStep = "IP it is in the fringe land. Only short time wait.";
const std::string EnDnsStep = "DNS it is in the fringe land. Only short time wait.";
const std::string EnSuccess = "The network set was completed.";
const std::string EnFailure = "The network set failed. Attempt again.";
const std::string KoChecking = Ansi(u"지금 적용된 설정을 확인하고 있습니다.");
const std::string EnChecking = "Checking the settings now in force.";
// The read-back's block when ipconfig cannot be run, as in most tests here.
const std::string KoNotRead = "\n\n" + Ansi(u"지금 적용된 설정을 읽을 수 없습니다.");
const std::string EnNotRead = "\n\nThe settings in force could not be read.";

class ApplyTest : public ::testing::Test {
 public:
  ApplyTest() { Open(TDnsValidation::Checked); }

  // The lines as an older netsh, and ours, take them, unless the test asks
  // for the key that skips the server's check.
  void Open(TDnsValidation Validation) {
    TFormServices services = Fake.Services();
    services.Commands.RunCommandLine = [this](std::string_view CmdLine, int ShowCmd,
                                              std::chrono::milliseconds Limit,
                                              const platform::WhileRunning& Meanwhile) {
      platform::ProcessResult result = Start(CmdLine, ShowCmd, Limit);
      // As the platform's runner does once a program is running, before its
      // wait.
      if (result.Outcome != platform::ProcessOutcome::NotStarted && Meanwhile) {
        Meanwhile();
      }
      return result;
    };
    services.Commands.ConnectionDhcpState = [this](std::string_view Name) {
      Fake.Log.Add("Dhcp(" + std::string(Name) + ")");
      return Dhcp;
    };
    services.Commands.ConnectionDnsSource = [this](std::string_view Name) {
      Fake.Log.Add("DnsSource(" + std::string(Name) + ")");
      return DnsSource;
    };
    services.Commands.DnsValidation = Validation;
    services.Commands.TimeLimit = 7s;
    services.ReadBack.Now = [this] { return Clock; };
    services.ReadBack.Sleep = [this](std::chrono::milliseconds Time) {
      Fake.Log.Add("Sleep(" + std::to_string(Time.count()) + ")");
      Clock += Time;
    };
    Form = std::make_unique<TFormMain>(Fake.Controls(), services);
    Fake.Bind(*Form);
  }

  // netsh gives the results queued, then 0; ipconfig answers as below.
  platform::ProcessResult Start(std::string_view CmdLine, int ShowCmd,
                                std::chrono::milliseconds Limit) {
    if (CmdLine.starts_with("ipconfig")) {
      return Ipconfig(CmdLine);
    }
    Fake.Log.Add("Run(" + std::string(CmdLine) + ")");
    ShowValues.push_back(ShowCmd);
    Limits.push_back(Limit);
    if (Results.empty()) {
      return Exited(0);
    }
    platform::ProcessResult result = Results.front();
    Results.pop_front();
    return result;
  }

  // ipconfig answers with the reports queued, the last one again and again;
  // with none queued it cannot be started.
  platform::ProcessResult Ipconfig(std::string_view CmdLine) {
    Fake.Log.Add(CmdLine == "ipconfig /all" ? "Ipconfig(/all)" : "Ipconfig()");
    if (Reports.empty()) {
      return NotStarted("no ipconfig in this test");
    }
    platform::ProcessResult result = Exited(0, Reports.front());
    if (Reports.size() > 1) {
      Reports.pop_front();
    }
    return result;
  }

  void English() {
    Fake.LangId = 1033;
    ScratchCurrentDirectory empty;
    Form->FormCreate();
    Fake.Log.Clear();
  }

  void StaticProfile(const std::string& Dns2 = "168.126.63.2") {
    Fake.TypeProfile({.Connection = "eth0",
                      .Name = {},
                      .Address = "10.0.0.5",
                      .Mask = "255.255.255.0",
                      .Gateway = "10.0.0.1",
                      .Dns1 = "168.126.63.1",
                      .Dns2 = Dns2});
    Fake.Log.Clear();
  }

  void Apply() { Fake.BtnApply.UserClick(); }

  std::vector<std::string> Runs() const { return Fake.Log.Matching("Run("); }
  std::vector<std::string> Captions() const { return Fake.Log.Matching("LblMsg.SetCaption"); }
  std::vector<std::string> Positions() const {
    return Fake.Log.Matching("ProgressBar1.SetPosition");
  }

  TFakeForm Fake;
  std::unique_ptr<TFormMain> Form;
  std::deque<platform::ProcessResult> Results;
  platform::DhcpState Dhcp = platform::DhcpState::Unknown;
  platform::DnsSource DnsSource = platform::DnsSource::Unknown;
  std::deque<std::string> Reports;
  std::chrono::steady_clock::time_point Clock;
  std::vector<int> ShowValues;
  std::vector<std::chrono::milliseconds> Limits;
};

const char* const StaticAddress =
    "Run(netsh -c int ip set address name=\"eth0\" source=static addr=10.0.0.5 "
    "mask=255.255.255.0 gateway=10.0.0.1 gwmetric=0)";
const char* const FirstDns =
    "Run(netsh -c int ip set dns name=\"eth0\" source=static addr=168.126.63.1)";
const char* const SecondDns = "Run(netsh int ip add dns \"eth0\" 168.126.63.2 index=2)";

// What the click and each step change on the window is changed once the next
// program runs, for the wait; when none starts (ipconfig here), before the
// message box.
TEST_F(ApplyTest, AStaticProfileRunsEveryStepInOrder) {
  StaticProfile();
  Apply();
  EXPECT_THAT(
      Fake.Log.Entries(),
      ElementsAre(StaticAddress, "Screen.SetCursor(crHourGlass)", "BtnApply.SetEnabled(false)",
                  "PanelStatue.SetVisible(true)", "TimerStatus.SetEnabled(true)",
                  "ProgressBar1.SetPosition(2)", "PanelStatue.Repaint",
                  "LblMsg.SetCaption(" + KoAddressStep + ")", "LblMsg.Repaint",
                  "ProgressBar1.SetPosition(5)", "Application.ProcessMessages", FirstDns,
                  "LblMsg.SetCaption(" + KoDnsStep + ")", "LblMsg.Repaint",
                  "Application.ProcessMessages", SecondDns, "Application.ProcessMessages",
                  "Ipconfig(/all)", "LblMsg.SetCaption(" + KoChecking + ")", "LblMsg.Repaint",
                  "ProgressBar1.SetPosition(10)", "LblMsg.SetCaption(" + KoSuccess + ")",
                  "TimerStatus.SetEnabled(false)",
                  "Application.ShowMessage(" + KoSuccess + KoNotRead + ")",
                  "PanelStatue.SetVisible(false)", "ProgressBar1.SetPosition(0)",
                  "BtnApply.SetEnabled(true)", "Screen.SetCursor(crDefault)"));
  EXPECT_TRUE(Form->ProgressUp());
  // Hidden consoles, and the injected limit for each command.
  EXPECT_THAT(ShowValues, ElementsAre(0, 0, 0));
  EXPECT_THAT(Limits, ElementsAre(7s, 7s, 7s));
}

TEST_F(ApplyTest, TheCommandsFollowTheCheckBoxes) {
  struct Case {
    bool AutoIP;
    bool AutoDNS;
    std::string Dns2;
    std::vector<std::string> Runs;
  };
  const Case cases[] = {
      // Automatic: the boxes are not read, so even texts that could not go
      // into a line do not stop it.
      {true,
       true,
       "x\"y",
       {"Run(netsh -c int ip set address name=\"eth0\" source=dhcp)",
        "Run(netsh interface ip set dns \"eth0\" dhcp)"}},
      {false, true, "", {StaticAddress, "Run(netsh interface ip set dns \"eth0\" dhcp)"}},
      {true,
       false,
       "168.126.63.2",
       {"Run(netsh -c int ip set address name=\"eth0\" source=dhcp)", FirstDns, SecondDns}},
      // Without an alternate server only the first DNS command runs.
      {false, false, "", {StaticAddress, FirstDns}},
  };
  for (const Case& c : cases) {
    StaticProfile(c.Dns2);
    if (c.AutoIP) {
      Fake.EditAddress.UserType("not\"read");
    }
    Fake.ChkAutoIP.SetChecked(c.AutoIP);
    Fake.ChkAutoDNS.SetChecked(c.AutoDNS);
    Fake.Log.Clear();
    Apply();
    EXPECT_EQ(Runs(), c.Runs);
    EXPECT_THAT(Fake.Application.Messages.back(), KoSuccess + KoNotRead);
  }
}

TEST_F(ApplyTest, AnEmptyConnectionNameStillGoesIntoEveryCommand) {
  Fake.ChkAutoIP.SetChecked(true);
  Fake.ChkAutoDNS.SetChecked(true);
  Apply();
  EXPECT_THAT(Runs(), ElementsAre("Run(netsh -c int ip set address name=\"\" source=dhcp)",
                                  "Run(netsh interface ip set dns \"\" dhcp)"));
}

TEST_F(ApplyTest, FailuresStopTheSequenceAndShowWhatTheCommandSaid) {
  struct Case {
    const char* Name;
    std::vector<platform::ProcessResult> Results;
    std::vector<std::string> Runs;
    std::vector<std::string> Captions;
    std::string Message;
  };
  const Case cases[] = {
      {"address not started",
       {NotStarted("No such file or directory")},
       {StaticAddress},
       {KoAddressStep, KoChecking, KoFailure},
       KoFailure + "\n\n" + Ansi(u"명령을 시작할 수 없습니다: ") + "No such file or directory" +
           KoNotRead},
      {"address exits 1",
       {Exited(1, "The filename, directory name, or volume label syntax is incorrect.\r\n\r\n")},
       {StaticAddress},
       {KoAddressStep, KoChecking, KoFailure},
       KoFailure + "\n\n" + Ansi(u"명령이 종료 코드 ") + "1" + Ansi(u"(으)로 끝났습니다.") +
           "\nThe filename, directory name, or volume label syntax is incorrect." + KoNotRead},
      {"first DNS fails",
       {Exited(0), Exited(1, "bad server")},
       {StaticAddress, FirstDns},
       {KoAddressStep, KoDnsStep, KoChecking, KoFailure},
       KoFailure + "\n\n" + Ansi(u"명령이 종료 코드 ") + "1" + Ansi(u"(으)로 끝났습니다.") +
           "\nbad server" + KoNotRead},
      {"second DNS fails",
       {Exited(0), Exited(0), Exited(2)},
       {StaticAddress, FirstDns, SecondDns},
       {KoAddressStep, KoDnsStep, KoChecking, KoFailure},
       KoFailure + "\n\n" + Ansi(u"명령이 종료 코드 ") + "2" + Ansi(u"(으)로 끝났습니다.") +
           KoNotRead},
      {"address times out",
       {TimedOut("waiting\n")},
       {StaticAddress},
       {KoAddressStep, KoChecking, KoFailure},
       KoFailure + "\n\n" + Ansi(u"명령이 ") + "7" + Ansi(u"초 안에 끝나지 않아 중단되었습니다.") +
           "\nwaiting" + KoNotRead},
  };
  for (const Case& c : cases) {
    StaticProfile();
    Results.assign(c.Results.begin(), c.Results.end());
    Apply();
    EXPECT_EQ(Runs(), c.Runs) << c.Name;
    std::vector<std::string> captions;
    for (const std::string& caption : c.Captions) {
      captions.push_back("LblMsg.SetCaption(" + caption + ")");
    }
    EXPECT_EQ(Captions(), captions) << c.Name;
    EXPECT_EQ(Fake.LblMsg.Caption(), KoFailure) << c.Name;
    EXPECT_EQ(Fake.Application.Messages.back(), c.Message) << c.Name;
    // The bar still runs to its end and back.
    EXPECT_THAT(Positions(), ::testing::Contains("ProgressBar1.SetPosition(10)")) << c.Name;
    EXPECT_EQ(Positions().back(), "ProgressBar1.SetPosition(0)") << c.Name;
    EXPECT_TRUE(Fake.BtnApply.Enabled()) << c.Name;
  }
}

// A chatty failing netsh: the box shows its last lines and what it left out.
TEST_F(ApplyTest, TheOutputOfAFailedCommandIsCutToFitTheBox) {
  English();
  StaticProfile();
  std::string output;
  int lines = 0;
  while (output.size() < platform::MaxCapturedBytes - 100) {
    output += "netsh complains, line " + std::to_string(++lines) + "\r\n";
  }
  Results = {Exited(1, output)};
  Apply();
  std::string tail;
  std::size_t shown = 0;
  for (int line = lines - 7; line <= lines; ++line) {
    const std::string text = "netsh complains, line " + std::to_string(line);
    tail += "\n" + text;
    shown += text.size();
  }
  const std::size_t total = output.size() - 2 * static_cast<std::size_t>(lines);
  EXPECT_EQ(Fake.Application.Messages.back(),
            EnFailure + "\n\nThe command ended with exit code 1.\n(" +
                std::to_string(total - shown) + " earlier characters left out)" + tail + EnNotRead);

  // In Korean.
  Fake.LangId = 1042;
  ScratchCurrentDirectory empty;
  Form->FormCreate();
  StaticProfile();
  const std::string line(100, 'x');
  Results = {Exited(1, "head\n" + line + "\n" + line + "\n" + line + "\n" + line + "\n")};
  Apply();
  EXPECT_EQ(Fake.Application.Messages.back(),
            KoFailure + "\n\n" + Ansi(u"명령이 종료 코드 ") + "1" + Ansi(u"(으)로 끝났습니다.") +
                "\n" + Ansi(u"(앞의 ") + "4" + Ansi(u"자 생략)") + "\n" + line + "\n" + line +
                "\n" + line + "\n" + line + KoNotRead);
}

TEST_F(ApplyTest, AnAddressCommandNotStartedSkipsTheDnsStep) {
  StaticProfile();
  Results = {NotStarted("not found")};
  Apply();
  EXPECT_THAT(Positions(),
              ElementsAre("ProgressBar1.SetPosition(2)", "ProgressBar1.SetPosition(5)",
                          "ProgressBar1.SetPosition(10)", "ProgressBar1.SetPosition(0)"));
  EXPECT_FALSE(Fake.Log.Contains("LblMsg.SetCaption(" + KoDnsStep + ")"));
}

TEST_F(ApplyTest, EnglishTexts) {
  English();
  StaticProfile();
  Apply();
  EXPECT_THAT(Captions(), ElementsAre("LblMsg.SetCaption(" + EnAddressStep + ")",
                                      "LblMsg.SetCaption(" + EnDnsStep + ")",
                                      "LblMsg.SetCaption(" + EnChecking + ")",
                                      "LblMsg.SetCaption(" + EnSuccess + ")"));
  EXPECT_EQ(Fake.Application.Messages.back(), EnSuccess + EnNotRead);

  StaticProfile();
  Results = {Exited(0), Exited(1, "DNS server not valid.\r\n")};
  Apply();
  EXPECT_EQ(
      Fake.Application.Messages.back(),
      EnFailure + "\n\nThe command ended with exit code 1.\nDNS server not valid." + EnNotRead);

  StaticProfile();
  Results = {NotStarted("No such file or directory")};
  Apply();
  EXPECT_EQ(
      Fake.Application.Messages.back(),
      EnFailure + "\n\nThe command could not be started: No such file or directory" + EnNotRead);

  StaticProfile();
  Results = {TimedOut("")};
  Apply();
  EXPECT_EQ(
      Fake.Application.Messages.back(),
      EnFailure + "\n\nThe command did not end within 7 seconds and was stopped." + EnNotRead);
}

// Hostile and sloppy box texts against the lines they produce; a refused
// text runs nothing and its reason names the box.
TEST_F(ApplyTest, EachBoxReachesItsCommandAsOneValueOrNothingRuns) {
  const std::string notQuad =
      " is not four numbers from 0 to 255 separated by dots; no command was run.";
  const std::string badName =
      " contains a double quote, a line break or another control character; no command was run.";
  struct Case {
    TFakeEdit* Box;  // null: the connection name
    std::string Value;
    std::vector<std::string> Runs;  // empty: refused for Reason
    std::string Reason;
  };
  const Case cases[] = {
      // What blanks let into netsh's arguments.
      {&Fake.EditDNS1,
       "10.66.0.53 register=both validate=no",
       {},
       "The preferred DNS server" + notQuad},
      {&Fake.EditAddress, "addr=10.66.0.9 name=lo", {}, "The IP address" + notQuad},
      {&Fake.EditDNS2, "index=1 index=2", {}, "The alternate DNS server" + notQuad},
      {&Fake.EditGateway, "10.0.0.1 gwmetric=9", {}, "The default gateway" + notQuad},
      // Blanks around a value are dropped.
      {&Fake.EditAddress, "  10.0.0.5\t", {StaticAddress, FirstDns, SecondDns}, ""},
      // What each box must hold.
      {&Fake.EditAddress, "", {}, "The IP address is empty; no command was run."},
      {&Fake.EditMask, " ", {}, "The subnet mask is empty; no command was run."},
      {&Fake.EditMask,
       "255.0.255.0",
       {},
       "The subnet mask is not a contiguous mask (its ones must come first); no command was run."},
      {&Fake.EditMask, "24", {}, "The subnet mask" + notQuad},
      {&Fake.EditGateway,
       "010.0.0.1",
       {},
       "The default gateway has a number with a leading zero, which Windows reads as octal; no "
       "command was run."},
      {&Fake.EditDNS2,
       "1.2.3.256",
       {},
       "The alternate DNS server has a number above 255; no command was run."},
      {&Fake.EditAddress, "10.0.0.5\tx", {}, "The IP address" + notQuad},
      {&Fake.EditMask, "255.255.255.0\n", {}, "The subnet mask" + notQuad},
      {&Fake.EditDNS1, "1.1.1.1\x1b", {}, "The preferred DNS server" + notQuad},
      // Empty where the sequence has a meaning for it: no gateway, no servers.
      {&Fake.EditGateway,
       "",
       {"Run(netsh -c int ip set address name=\"eth0\" source=static addr=10.0.0.5 "
        "mask=255.255.255.0 gateway=none)",
        FirstDns, SecondDns},
       ""},
      {&Fake.EditDNS1,
       "",
       {StaticAddress, "Run(netsh -c int ip set dns name=\"eth0\" source=static addr=)", SecondDns},
       ""},
      // The connection name: quoted, never checked as an address.
      {nullptr, "eth0\" source=dhcp", {}, "The connection name" + badName},
      {nullptr, "eth0\r\n", {}, "The connection name" + badName},
      {nullptr,
       "rlv0\\",
       {"Run(netsh -c int ip set address name=\"rlv0\\\\\" source=static addr=10.0.0.5 "
        "mask=255.255.255.0 gateway=10.0.0.1 gwmetric=0)",
        "Run(netsh -c int ip set dns name=\"rlv0\\\\\" source=static addr=168.126.63.1)",
        "Run(netsh int ip add dns \"rlv0\\\\\" 168.126.63.2 index=2)"},
       ""},
  };
  English();
  for (const Case& c : cases) {
    StaticProfile();
    if (c.Box == nullptr) {
      Fake.BoxMyNetwork.UserType(c.Value);
    } else {
      c.Box->UserType(c.Value);
    }
    Apply();
    EXPECT_EQ(Runs(), c.Runs) << c.Value;
    const std::string expected =
        c.Runs.empty() ? EnFailure + "\n\n" + c.Reason : EnSuccess + EnNotRead;
    EXPECT_EQ(Fake.Application.Messages.back(), expected) << c.Value;
    EXPECT_EQ(Fake.LblMsg.Caption(), c.Runs.empty() ? EnFailure : EnSuccess) << c.Value;
  }
}

TEST_F(ApplyTest, ARefusalIsReportedInKoreanToo) {
  StaticProfile();
  Fake.BoxMyNetwork.UserType("a\"b");
  Apply();
  EXPECT_EQ(Fake.Application.Messages.back(),
            KoFailure + "\n\n" +
                Ansi(u"연결 이름에 큰따옴표나 줄 바꿈 같은 제어 문자가 있어 명령을 ") +
                Ansi(u"실행하지 않았습니다."));

  StaticProfile();
  Fake.EditMask.UserType("255.0.255.0");
  Apply();
  EXPECT_EQ(Fake.Application.Messages.back(),
            KoFailure + "\n\n" +
                Ansi(u"서브넷 마스크가 앞에서부터 이어진 1로 된 마스크가 아니어서 명령을 실행하지 "
                     u"않았습니다."));
  EXPECT_THAT(Runs(), IsEmpty());
}

// A handler run in the message pass after the address command may change the
// boxes: the DNS commands take what they hold then, checked again.
TEST_F(ApplyTest, TheDnsStepReadsTheBoxesWhenItBuildsItsCommands) {
  StaticProfile();
  Fake.Application.OnProcessMessages = [&] {
    Fake.BoxMyNetwork.UserType("eth1");
    Fake.EditDNS2.UserType("");
  };
  Apply();
  EXPECT_THAT(Runs(), ElementsAre(StaticAddress,
                                  "Run(netsh -c int ip set dns name=\"eth1\" source=static "
                                  "addr=168.126.63.1)"));

  // A box changed into what the DNS commands may not take: only the address
  // command ran.
  English();
  const struct {
    std::function<void()> Change;
    std::string Message;
  } refused[] = {
      {[&] { Fake.EditDNS1.UserType("8.8.8.8\n"); },
       EnFailure +
           "\n\nThe preferred DNS server is not four numbers from 0 to 255 separated by dots; "
           "the DNS commands were not run." +
           EnNotRead},
      {[&] { Fake.BoxMyNetwork.UserType("eth1\" & x"); },
       EnFailure +
           "\n\nThe connection name contains a double quote, a line break or another control "
           "character; the DNS commands were not run." +
           EnNotRead},
  };
  for (const auto& [change, message] : refused) {
    StaticProfile();
    Fake.Application.OnProcessMessages = change;
    Apply();
    EXPECT_THAT(Runs(), ElementsAre(StaticAddress)) << message;
    EXPECT_EQ(Fake.Application.Messages.back(), message);
  }
}

TEST_F(ApplyTest, DhcpAlreadyInUseCountsAsDoneWithoutRunning) {
  StaticProfile();
  Fake.ChkAutoIP.SetChecked(true);
  Fake.ChkAutoDNS.SetChecked(true);
  Dhcp = platform::DhcpState::Enabled;
  Fake.Log.Clear();
  Apply();
  EXPECT_THAT(Runs(), ElementsAre("Run(netsh interface ip set dns \"eth0\" dhcp)"));
  EXPECT_TRUE(Fake.Log.Contains("Dhcp(eth0)"));
  EXPECT_EQ(Fake.Application.Messages.back(), KoSuccess + KoNotRead);

  // Static addresses or a connection that does not use DHCP: nothing skipped.
  for (bool autoIP : {false, true}) {
    Dhcp = autoIP ? platform::DhcpState::Disabled : platform::DhcpState::Enabled;
    Fake.ChkAutoIP.SetChecked(autoIP);
    Fake.Log.Clear();
    Apply();
    EXPECT_EQ(Runs().size(), 2u);
    EXPECT_EQ(Fake.Log.Contains("Dhcp(eth0)"), autoIP);
  }
}

// The same for automatic DNS, asked when the DNS step comes.
TEST_F(ApplyTest, AutomaticDnsAlreadyInUseCountsAsDoneWithoutRunning) {
  StaticProfile();
  Fake.ChkAutoDNS.SetChecked(true);
  DnsSource = platform::DnsSource::Automatic;
  Fake.Log.Clear();
  Apply();
  EXPECT_THAT(Runs(), ElementsAre(StaticAddress));
  EXPECT_GT(Fake.Log.Find("DnsSource(eth0)"), Fake.Log.Find(StaticAddress));
  EXPECT_EQ(Fake.Application.Messages.back(), KoSuccess + KoNotRead);

  // Static servers there, or nothing known: the command runs.
  for (const platform::DnsSource source :
       {platform::DnsSource::Static, platform::DnsSource::Unknown}) {
    DnsSource = source;
    Fake.Log.Clear();
    Apply();
    EXPECT_THAT(Runs(),
                ElementsAre(StaticAddress, "Run(netsh interface ip set dns \"eth0\" dhcp)"));
  }
  // Static servers asked for: nothing is asked of the system.
  Fake.ChkAutoDNS.SetChecked(false);
  DnsSource = platform::DnsSource::Automatic;
  Fake.Log.Clear();
  Apply();
  EXPECT_THAT(Runs(), ElementsAre(StaticAddress, FirstDns, SecondDns));
  EXPECT_FALSE(Fake.Log.Contains("DnsSource(eth0)"));
}

// Where netsh checks each DNS server before it stores it, both static lines
// ask it not to.
TEST_F(ApplyTest, TheStaticDnsLinesSkipTheServersCheckWhereNetshMakesIt) {
  Open(TDnsValidation::Skipped);
  StaticProfile();
  Fake.Log.Clear();
  Apply();
  EXPECT_THAT(Runs(),
              ElementsAre(StaticAddress,
                          "Run(netsh -c int ip set dns name=\"eth0\" source=static "
                          "addr=168.126.63.1 validate=no)",
                          "Run(netsh int ip add dns \"eth0\" 168.126.63.2 index=2 validate=no)"));
}

TEST_F(ApplyTest, TheMessageBoxWaitsWithTheSequenceStillShowing) {
  StaticProfile();
  bool checked = false;
  Fake.Application.OnMessageBox = [&] {
    EXPECT_TRUE(Fake.PanelStatue.Visible());
    EXPECT_EQ(Fake.Screen.Cursor(), TCursor::crHourGlass);
    EXPECT_FALSE(Fake.BtnApply.Enabled());
    EXPECT_FALSE(Fake.TimerStatus.Enabled());
    checked = true;
  };
  Apply();
  EXPECT_TRUE(checked);
  const int box = Fake.Log.Find("Application.ShowMessage(" + KoSuccess + KoNotRead + ")");
  ASSERT_NE(box, -1);
  const std::vector<std::string> after(Fake.Log.Entries().begin() + box + 1,
                                       Fake.Log.Entries().end());
  EXPECT_THAT(after, ElementsAre("PanelStatue.SetVisible(false)", "ProgressBar1.SetPosition(0)",
                                 "BtnApply.SetEnabled(true)", "Screen.SetCursor(crDefault)"));
}

TEST_F(ApplyTest, AnErrorInsideTheStepsStillCleansUpThenReachesTheErrorBox) {
  StaticProfile();
  TFormServices services = Fake.Services();
  services.Commands.RunCommandLine = [](std::string_view, int, std::chrono::milliseconds,
                                        const platform::WhileRunning&) -> platform::ProcessResult {
    throw std::runtime_error("Out of system resources");
  };
  TFormMain failing(Fake.Controls(), services);
  Fake.Bind(failing);
  Apply();
  // The box shows what the status line held when the error struck.
  EXPECT_THAT(Fake.Application.Messages, ElementsAre(KoAddressStep));
  EXPECT_THAT(Fake.Application.ErrorBoxes, ElementsAre("Out of system resources."));
  EXPECT_FALSE(Fake.PanelStatue.Visible());
  EXPECT_TRUE(Fake.BtnApply.Enabled());
  EXPECT_EQ(Fake.Screen.Cursor(), TCursor::crDefault);
  EXPECT_LT(Fake.Log.Find("Screen.SetCursor(crDefault)"),
            Fake.Log.Find("Application.ShowErrorBox(Out of system resources.)"));
}

TEST_F(ApplyTest, TimerTicksDuringTheMessagePassesMoveTheBar) {
  StaticProfile("");
  Fake.Application.OnProcessMessages = [&] {
    Fake.TimerStatus.Tick();
    // Apply is disabled: a click queued meanwhile is not run nested.
    Fake.BtnApply.UserClick();
  };
  Apply();
  EXPECT_THAT(Positions(),
              ElementsAre("ProgressBar1.SetPosition(2)", "ProgressBar1.SetPosition(5)",
                          "ProgressBar1.SetPosition(7)", "ProgressBar1.SetPosition(9)",
                          "ProgressBar1.SetPosition(10)", "ProgressBar1.SetPosition(0)"));
  EXPECT_EQ(Runs().size(), 2u);
}

TEST_F(ApplyTest, TheAnimationRunsBackAndForthWithinTheRange) {
  struct Case {
    int Position;
    bool Up;
    int Next;
    bool NextUp;
  };
  const Case cases[] = {
      {2, true, 4, true},   {8, true, 10, true},  {10, true, 8, false},
      {9, true, 10, true},  {4, false, 2, false}, {0, false, 2, true},
      {1, false, 0, false}, {0, true, 2, true},   {10, false, 8, false},
  };
  for (const Case& c : cases) {
    // FProgressUp is set only by the sequence and the timer: run both to reach it.
    Fake.ChkAutoIP.SetChecked(true);
    Fake.ChkAutoDNS.SetChecked(true);
    Apply();  // leaves FProgressUp true
    if (!c.Up) {
      Fake.ProgressBar1.SetPosition(10);
      Form->TimerStatusTimer();  // turns down
    }
    ASSERT_EQ(Form->ProgressUp(), c.Up);
    Fake.ProgressBar1.SetPosition(c.Position);
    Form->TimerStatusTimer();
    EXPECT_EQ(Fake.ProgressBar1.Position(), c.Next) << c.Position << " " << c.Up;
    EXPECT_EQ(Form->ProgressUp(), c.NextUp) << c.Position << " " << c.Up;
  }
  // A whole run from the start: 2, 4, ... 10, 8, ... 0, 2.
  Apply();
  Fake.ProgressBar1.SetPosition(2);
  std::vector<int> run;
  for (int i = 0; i < 11; ++i) {
    Form->TimerStatusTimer();
    run.push_back(Fake.ProgressBar1.Position());
  }
  EXPECT_THAT(run, ElementsAre(4, 6, 8, 10, 8, 6, 4, 2, 0, 2, 4));
}

std::string Report(const std::string& Address, const std::string& Mask, const std::string& Gateway,
                   const std::string& Dns1, const std::string& Dns2,
                   const std::string& Name = "eth0") {
  return IpconfigReport({{Name, Address, Mask, Gateway, Dns1, Dns2}});
}

// After the commands, the message box tells what the connection now has and
// how it differs from what was asked; an automatic address is waited for.
TEST_F(ApplyTest, TheMessageBoxAddsWhatTheConnectionNowHas) {
  const std::string asAsked =
      Report("10.0.0.5", "255.255.255.0", "10.0.0.1", "168.126.63.1", "168.126.63.2");
  const std::string staticValues =
      "\n\nNow in force on \"eth0\":\nIP address: 10.0.0.5\nSubnet mask: 255.255.255.0\n"
      "Default gateway: 10.0.0.1\nDNS servers: 168.126.63.1, 168.126.63.2";
  const std::string noLease =
      "\n\nNow in force on \"eth0\":\nIP address: (none)\nSubnet mask: (none)\n"
      "Default gateway: (none)\nDNS servers: (none)\n";
  struct Case {
    const char* Name;
    bool Automatic;
    std::vector<platform::ProcessResult> Results;
    std::vector<std::string> Reports;
    std::string Message;
    int Readings;
  };
  const Case cases[] = {
      {"as asked", false, {}, {asAsked}, EnSuccess + staticValues, 1},
      {"static not kept",
       false,
       {},
       {Report("10.0.0.99", "255.255.255.0", "", "168.126.63.1", "168.126.63.2")},
       EnSuccess +
           "\n\nNow in force on \"eth0\":\nIP address: 10.0.0.99\nSubnet mask: 255.255.255.0\n"
           "Default gateway: (none)\nDNS servers: 168.126.63.1, 168.126.63.2\n"
           "Warning: the static settings asked for are not in force (IP address, Default "
           "gateway).",
       1},
      {"dns not as asked",
       false,
       {},
       {Report("10.0.0.5", "255.255.255.0", "10.0.0.1", "8.8.8.8", "")},
       EnSuccess +
           "\n\nNow in force on \"eth0\":\nIP address: 10.0.0.5\nSubnet mask: 255.255.255.0\n"
           "Default gateway: 10.0.0.1\nDNS servers: 8.8.8.8\n"
           "Warning: the DNS servers are not those asked for.",
       1},
      {"a failed step is not compared",
       false,
       {Exited(1, "Element not found.")},
       {Report("192.168.1.2", "255.255.255.0", "", "", "")},
       EnFailure +
           "\n\nThe command ended with exit code 1.\nElement not found.\n\n"
           "Now in force on \"eth0\":\nIP address: 192.168.1.2\nSubnet mask: 255.255.255.0\n"
           "Default gateway: (none)\nDNS servers: (none)",
       1},
      {"connection not reported",
       false,
       {},
       {Report("10.0.0.5", "255.255.255.0", "10.0.0.1", "", "", "eth1")},
       EnSuccess + "\n\nWarning: ipconfig does not report the connection \"eth0\".",
       1},
      {"lease on the third reading",
       true,
       {},
       {Report("", "", "", "", ""), Report("", "", "", "", ""),
        Report("10.0.0.100", "255.255.255.0", "10.0.0.1", "10.0.0.53", "")},
       EnSuccess + "\n\nNow in force on \"eth0\":\nIP address: 10.0.0.100\nSubnet mask: "
                   "255.255.255.0\nDefault gateway: 10.0.0.1\nDNS servers: 10.0.0.53",
       3},
      {"no DHCP server: self-assigned",
       true,
       {},
       {Report("169.254.20.30", "255.255.0.0", "", "", "")},
       EnSuccess +
           "\n\nNow in force on \"eth0\":\nIP address: 169.254.20.30\nSubnet mask: "
           "255.255.0.0\nDefault gateway: (none)\nDNS servers: (none)\n"
           "Warning: the address is 169.254.x.x, one the system gave itself: no DHCP server "
           "answered.",
       21},
      {"no DHCP server: no address",
       true,
       {},
       {Report("", "", "", "", "")},
       EnSuccess + noLease +
           "Warning: no IP address was obtained automatically: no DHCP server answered.",
       21},
  };
  English();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    StaticProfile();
    Fake.ChkAutoIP.SetChecked(c.Automatic);
    Fake.ChkAutoDNS.SetChecked(c.Automatic);
    Results.assign(c.Results.begin(), c.Results.end());
    Reports.assign(c.Reports.begin(), c.Reports.end());
    const auto start = Clock;
    Fake.Log.Clear();
    Apply();
    EXPECT_EQ(Fake.Application.Messages.back(), c.Message);
    EXPECT_EQ(Fake.Log.Matching("Ipconfig(/all)").size(), static_cast<std::size_t>(c.Readings));
    // The waiting is bounded, and the status panel says what it waits for
    // while the first reading runs.
    EXPECT_LE(Clock - start, 10s);
    const int checking = Fake.Log.Find("LblMsg.SetCaption(" + EnChecking + ")");
    EXPECT_NE(checking, -1);
    EXPECT_EQ(checking, Fake.Log.Find("Ipconfig(/all)") + 1);
    EXPECT_TRUE(Fake.Log.Entries()[static_cast<std::size_t>(checking) + 1] == "LblMsg.Repaint");
  }
}

// A profile keeps 25 bytes of a longer connection name: the commands, the
// DHCP question and the read-back go to the connection it was cut from.
TEST_F(ApplyTest, ACutConnectionNameReachesTheCommandsWhole) {
  const std::string whole = "VirtualBox Host-Only Network";
  Reports = {
      Report("10.0.0.5", "255.255.255.0", "10.0.0.1", "168.126.63.1", "168.126.63.2", whole)};
  English();
  Fake.TypeProfile({.Connection = whole.substr(0, 25),
                    .Name = {},
                    .Address = "10.0.0.5",
                    .Mask = "255.255.255.0",
                    .Gateway = "10.0.0.1",
                    .Dns1 = "168.126.63.1",
                    .Dns2 = "168.126.63.2"});
  Fake.Log.Clear();
  Apply();
  EXPECT_THAT(Fake.Log.Matching("Ipconfig("), ElementsAre("Ipconfig()", "Ipconfig(/all)"));
  EXPECT_THAT(Runs(),
              ElementsAre("Run(netsh -c int ip set address name=\"" + whole +
                              "\" source=static addr=10.0.0.5 mask=255.255.255.0 "
                              "gateway=10.0.0.1 gwmetric=0)",
                          "Run(netsh -c int ip set dns name=\"" + whole +
                              "\" source=static addr=168.126.63.1)",
                          "Run(netsh int ip add dns \"" + whole + "\" 168.126.63.2 index=2)"));
  EXPECT_EQ(Fake.Application.Messages.back(),
            EnSuccess + "\n\nNow in force on \"" + whole +
                "\":\nIP address: 10.0.0.5\nSubnet mask: 255.255.255.0\n"
                "Default gateway: 10.0.0.1\nDNS servers: 168.126.63.1, 168.126.63.2");
}

TEST_F(ApplyTest, WhileAnAddressIsAwaitedTheWindowKeepsHandlingMessages) {
  StaticProfile();
  Fake.ChkAutoIP.SetChecked(true);
  Fake.ChkAutoDNS.SetChecked(true);
  Reports = {Report("", "", "", "", ""), Report("10.0.0.100", "255.255.255.0", "", "", "")};
  Fake.Application.OnProcessMessages = [&] { Fake.TimerStatus.Tick(); };
  Fake.Log.Clear();
  Apply();
  const std::vector<std::string>& log = Fake.Log.Entries();
  const auto first = std::find(log.begin(), log.end(), "Ipconfig(/all)");
  ASSERT_NE(first, log.end());
  EXPECT_THAT(std::vector<std::string>(first, first + 7),
              ElementsAre("Ipconfig(/all)", "LblMsg.SetCaption(" + KoChecking + ")",
                          "LblMsg.Repaint", "Application.ProcessMessages",
                          StartsWith("ProgressBar1.SetPosition("), "Sleep(500)", "Ipconfig(/all)"));
  EXPECT_THAT(Fake.Application.Messages.back(), HasSubstr(Ansi(u"IP 주소") + ": 10.0.0.100"));
}

TEST_F(ApplyTest, NothingIsReadBackWhenNoCommandRan) {
  StaticProfile();
  Fake.EditMask.UserType("255.255.255.0\n");
  Reports = {Report("10.0.0.5", "255.255.255.0", "10.0.0.1", "", "")};
  Apply();
  EXPECT_FALSE(Fake.Log.Contains("Ipconfig(/all)"));
  EXPECT_FALSE(Fake.Log.Contains("LblMsg.SetCaption(" + KoChecking + ")"));
}

}  // namespace
}  // namespace zandel::testing
