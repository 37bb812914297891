#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form/form_main.h"
#include "app/form/tests/fake_controls.h"
#include "netconfig/ipconfig_capture.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "tests/support/scratch_folder.h"

namespace zandel {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ipconfig's redirected lines end CR CR LF.
const std::string Listing =
    "\r\r\nWindows IP Configuration\r\r\n\r\r\n"
    "Ethernet adapter Office LAN:\r\r\n\r\r\n"
    "        IP Address. . . . . . . . . . . . : 10.0.0.7\r\r\n"
    "Ethernet adapter Wi-Fi:\r\r\n\r\r\n"
    "        Media State . . . . . . . . . . . : Media disconnected\r\r\n";
const std::string ListingAll =
    "\r\r\nWindows IP Configuration\r\r\n\r\r\n"
    "Ethernet adapter Office LAN:\r\r\n\r\r\n"
    "        IP Address. . . . . . . . . . . . : 10.0.0.7\r\r\n"
    "        Subnet Mask . . . . . . . . . . . : 255.255.255.0\r\r\n"
    "        Default Gateway . . . . . . . . . : 10.0.0.1\r\r\n"
    "        DNS Servers . . . . . . . . . . . : 10.0.0.2\r\r\n"
    "                                            10.0.0.3\r\r\n";

// A window on fake controls whose ipconfig is scripted: each command line it
// starts is logged where it starts.
class GetIPTest : public ::testing::Test {
 public:
  GetIPTest() : Form(Fake.Controls(), ServicesWithFakeIpconfig()) { Fake.Bind(Form); }

  TFormServices ServicesWithFakeIpconfig() {
    TFormServices services = Fake.Services();
    services.Commands.RunCommandLine = [this](std::string_view CmdLine, int ShowCmd,
                                              std::chrono::milliseconds Limit,
                                              const platform::WhileRunning& Meanwhile) {
      Fake.Log.Add(std::string(CmdLine));
      Shown.push_back(ShowCmd);
      Limits.push_back(Limit);
      if (Throw) {
        throw std::runtime_error("no memory for the pipe");
      }
      if (Started) {
        Started();
      }
      // What a started program's wait does: the window's work meanwhile.
      if (Ipconfig.Outcome != platform::ProcessOutcome::NotStarted && Meanwhile) {
        Meanwhile();
      }
      SeenWhileRunning = {Fake.PanelStatue.Visible(), Fake.ProgressBar1.Position()};
      return Ipconfig;
    };
    services.Commands.ConnectionAdapters = [this] {
      if (AdaptersFail) {
        throw std::runtime_error("no memory for the adapters");
      }
      return Adapters;
    };
    // netsh's way, for ASCII names.
    services.Commands.SameConnectionName = [](std::string_view A, std::string_view B) {
      return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
        return std::tolower(static_cast<unsigned char>(X)) ==
               std::tolower(static_cast<unsigned char>(Y));
      });
    };
    return services;
  }

  // Switches to the English interface as start-up does on a non-Korean system.
  void MakeEnglish() {
    Fake.LangId = 1033;
    Fake.Lcid = 1033;
    Form.FormCreate();
    ASSERT_FALSE(Form.KoreanUI());
  }

  // The user's own texts in the connection box and the five address boxes.
  void TypeBoxes(const std::string& Connection = {}) {
    Fake.TypeProfile({.Connection = Connection,
                      .Name = {},
                      .Address = "1.1.1.1",
                      .Mask = "255.0.0.0",
                      .Gateway = "1.1.1.254",
                      .Dns1 = "1.1.1.2",
                      .Dns2 = "1.1.1.3"});
  }
  std::vector<std::string> Boxes() const {
    return {Fake.EditAddress.Text(), Fake.EditMask.Text(), Fake.EditGateway.Text(),
            Fake.EditDNS1.Text(), Fake.EditDNS2.Text()};
  }
  std::vector<std::string> StatusPanel() const {
    std::vector<std::string> entries;
    for (const std::string& entry : Fake.Log.Entries()) {
      if (entry.starts_with("PanelStatue.") || entry.starts_with("LblMsg.") ||
          entry.starts_with("ProgressBar1.") || entry.starts_with("ipconfig")) {
        entries.push_back(entry);
      }
    }
    return entries;
  }

  testing::ScratchCurrentDirectory Dir;
  testing::TFakeForm Fake;
  platform::ProcessResult Ipconfig = testing::Exited(0, Listing);
  bool Throw = false;
  std::vector<int> Shown;
  std::vector<std::chrono::milliseconds> Limits;
  std::pair<bool, int> SeenWhileRunning{false, -1};
  // The system's adapter data; none, as on Linux, unless a test gives it.
  std::optional<std::vector<platform::AdapterSettings>> Adapters;
  bool AdaptersFail = false;
  // Runs once ipconfig has started, before the window's work meanwhile.
  std::function<void()> Started;
  TFormMain Form;
};

TEST_F(GetIPTest, ListingRefillsTheConnectionListAndKeepsItsText) {
  Fake.BoxMyNetwork.Items().Add("Old connection");
  TypeBoxes("typed by the user");
  // Names come from ipconfig's own lines, not from the box's wrapped ones.
  Fake.Memo1.WrapColumns = 20;

  Form.GetIP(false);

  EXPECT_THAT(Fake.BoxMyNetwork.ItemList().Items(), ElementsAre("Office LAN", "Wi-Fi"));
  EXPECT_EQ(Fake.BoxMyNetwork.Text(), "typed by the user");
  EXPECT_EQ(Fake.BoxMyNetwork.ItemIndex(), -1);
  EXPECT_THAT(Boxes(), ElementsAre("1.1.1.1", "255.0.0.0", "1.1.1.254", "1.1.1.2", "1.1.1.3"));
  EXPECT_TRUE(Fake.Log.Contains("Memo1.SetText(" + Listing + ")"));
  EXPECT_FALSE(Fake.PanelStatue.Visible());
}

TEST_F(GetIPTest, ListingWithoutAdaptersEmptiesTheList) {
  Fake.BoxMyNetwork.Items().Add("Old connection");
  Fake.BoxMyNetwork.UserType("typed");
  Ipconfig.Output = "\r\r\nWindows IP Configuration\r\r\n";
  Form.GetIP(false);
  EXPECT_THAT(Fake.BoxMyNetwork.ItemList().Items(), IsEmpty());
  EXPECT_EQ(Fake.BoxMyNetwork.Text(), "typed");
}

TEST_F(GetIPTest, ReadCurrentButtonFillsTheBoxesAndLeavesTheListAlone) {
  Fake.BoxMyNetwork.Items().Add("Office LAN");
  TypeBoxes("Office LAN");
  Ipconfig.Output = ListingAll;

  Fake.BtnReadCurIP.UserClick();

  EXPECT_TRUE(Fake.Log.Contains("ipconfig /all"));
  EXPECT_THAT(Boxes(),
              ElementsAre("10.0.0.7", "255.255.255.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"));
  EXPECT_THAT(Fake.BoxMyNetwork.ItemList().Items(), ElementsAre("Office LAN"));
  EXPECT_TRUE(Fake.Log.Contains("Memo1.SetText(" + ListingAll + ")"));
  EXPECT_THAT(Fake.Application.ErrorBoxes, IsEmpty());
}

TEST_F(GetIPTest, ReadingKeepsBoxesThatNoLineNames) {
  TypeBoxes();
  Ipconfig.Output = "        IP Address. . . : 10.9.9.9\r\r\n";
  Form.GetIP(true);
  EXPECT_THAT(Boxes(), ElementsAre("10.9.9.9", "255.0.0.0", "1.1.1.254", "1.1.1.2", "1.1.1.3"));
  EXPECT_THAT(Fake.Log.Matching("EditMask."), IsEmpty());
}

TEST_F(GetIPTest, ReadingShowsTheChosenConnectionsOwnSettings) {
  TypeBoxes();
  Ipconfig.Output = ListingAll +
                    "\r\r\nWireless LAN adapter Wi-Fi:\r\r\n\r\r\n"
                    "        IP Address. . . . . . . . . . . . : 192.168.8.5\r\r\n"
                    "        Subnet Mask . . . . . . . . . . . : 255.255.255.0\r\r\n";
  for (const auto& [chosen, boxes] :
       {std::pair<std::string, std::vector<std::string>>{
            "Office LAN", {"10.0.0.7", "255.255.255.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}},
        {"Wi-Fi", {"192.168.8.5", "255.255.255.0", "", "", ""}},
        {"Home", {"192.168.8.5", "255.255.255.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}}}) {
    Fake.BoxMyNetwork.UserType(chosen);
    Fake.BtnReadCurIP.UserClick();
    EXPECT_EQ(Boxes(), boxes) << chosen;
  }
}

// Where the system keeps adapter data (Windows), the list comes from it
// without ipconfig, and Get Current set takes the chosen connection's values
// from it while ipconfig still runs for Memo1; a connection it does not name
// is read from the report.
TEST_F(GetIPTest, TheSystemsAdapterDataGivesTheListAndTheBoxes) {
  Adapters = std::vector<platform::AdapterSettings>{
      {"zlan0", "10.79.0.2", "255.255.255.0", "10.79.0.1", "10.79.0.53", ""},
      {"Wi-Fi", "", "", "", "", ""}};
  Fake.BoxMyNetwork.Items().Add("Old connection");
  TypeBoxes("typed");
  Form.GetIP(false);
  EXPECT_THAT(Fake.BoxMyNetwork.ItemList().Items(), ElementsAre("zlan0", "Wi-Fi"));
  EXPECT_EQ(Fake.BoxMyNetwork.Text(), "typed");
  EXPECT_THAT(StatusPanel(), IsEmpty());

  Ipconfig.Output = ListingAll;
  for (const auto& [chosen, boxes] :
       {std::pair<std::string, std::vector<std::string>>{
            "ZLAN0", {"10.79.0.2", "255.255.255.0", "10.79.0.1", "10.79.0.53", ""}},
        {"Wi-Fi", {"", "", "", "", ""}},
        {"Office LAN", {"10.0.0.7", "255.255.255.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}}}) {
    Fake.Log.Clear();
    Fake.BoxMyNetwork.UserType(chosen);
    Fake.BtnReadCurIP.UserClick();
    EXPECT_EQ(Boxes(), boxes) << chosen;
    EXPECT_TRUE(Fake.Log.Contains("ipconfig /all"));
    EXPECT_TRUE(Fake.Log.Contains("Memo1.SetText(" + ListingAll + ")"));
  }
}

// The adapter data is read while ipconfig runs, not before it started: what
// the system had by then is what the boxes show. A failure to read it fails
// the reading as before, with the boxes left as they were.
TEST_F(GetIPTest, TheAdapterDataIsReadOnceIpconfigRuns) {
  Adapters = std::vector<platform::AdapterSettings>{
      {"zlan0", "10.79.0.2", "255.255.255.0", "10.79.0.1", "10.79.0.53", ""}};
  Ipconfig.Output = ListingAll;
  Started = [this] { (*Adapters)[0].Address = "10.79.0.9"; };
  TypeBoxes("zlan0");
  Fake.BtnReadCurIP.UserClick();
  EXPECT_EQ(Fake.EditAddress.Text(), "10.79.0.9");

  AdaptersFail = true;
  TypeBoxes("zlan0");
  Fake.BtnReadCurIP.UserClick();
  EXPECT_THAT(Boxes(), ElementsAre("1.1.1.1", "255.0.0.0", "1.1.1.254", "1.1.1.2", "1.1.1.3"));
  EXPECT_FALSE(Fake.PanelStatue.Visible());
  EXPECT_THAT(Fake.Application.ErrorBoxes, IsEmpty());
}

// ipconfig is started first, and the panel goes through its steps while it
// runs, so it is on the screen during the wait.
TEST_F(GetIPTest, StatusPanelStepsThroughTheBarAndHidesAtTheEnd) {
  const std::string korean = platform::Utf16ToAnsi(u"현재 설정을 읽어오고 있습니다.");
  for (const auto& [english, message] :
       {std::pair{false, korean},
        {true, std::string("Currently it reads a set and it is come.")}}) {
    if (english) {
      MakeEnglish();
    }
    for (const bool readCurrent : {false, true}) {
      Fake.Log.Clear();
      Form.GetIP(readCurrent);
      EXPECT_THAT(
          StatusPanel(),
          ElementsAre(readCurrent ? "ipconfig /all" : "ipconfig", "PanelStatue.SetVisible(true)",
                      "PanelStatue.Repaint", "LblMsg.SetCaption(" + message + ")", "LblMsg.Repaint",
                      "ProgressBar1.SetPosition(1)", "ProgressBar1.SetPosition(2)",
                      "ProgressBar1.SetPosition(3)", "ProgressBar1.Repaint",
                      "ProgressBar1.SetPosition(4)", "ProgressBar1.SetPosition(6)",
                      "ProgressBar1.SetPosition(7)", "ProgressBar1.SetPosition(9)",
                      "ProgressBar1.SetPosition(0)", "LblMsg.SetCaption()",
                      "PanelStatue.SetVisible(false)"))
          << "english " << english << ", reading " << readCurrent;
      EXPECT_EQ(SeenWhileRunning, std::pair(true, 3));
    }
  }
  // ipconfig runs in a hidden console, ended after its own limit.
  EXPECT_THAT(Shown, Each(platform::HiddenWindow));
  EXPECT_THAT(Limits, Each(std::chrono::milliseconds(IpconfigTimeLimit)));
}

TEST_F(GetIPTest, FailureChangesNothingAndShowsNothing) {
  using platform::ProcessOutcome;
  const struct {
    ProcessOutcome Outcome;
    bool Throws;
    int Position;      // where the bar is left, hidden with the panel
    bool MessageKept;  // whether LblMsg keeps the reading text
  } cases[] = {
      {ProcessOutcome::NotStarted, false, 0, false},
      // What it printed before it was ended is not shown.
      {ProcessOutcome::TimedOut, false, 3, true},
      {ProcessOutcome::Exited, true, 3, true},
  };
  for (const auto& [outcome, throws, position, messageKept] : cases) {
    for (const bool readCurrent : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "outcome " << static_cast<int>(outcome) << ", throws "
                                        << throws << ", reading " << readCurrent);
      Fake.BoxMyNetwork.Items().Clear();
      Fake.BoxMyNetwork.Items().Add("Old connection");
      TypeBoxes("typed");
      Ipconfig = testing::Exited(0, ListingAll);
      Ipconfig.Outcome = outcome;
      Throw = throws;
      Fake.Log.Clear();

      Form.GetIP(readCurrent);

      EXPECT_THAT(Fake.Log.Matching("Memo1."), IsEmpty());
      EXPECT_THAT(Fake.BoxMyNetwork.ItemList().Items(), ElementsAre("Old connection"));
      EXPECT_EQ(Fake.BoxMyNetwork.Text(), "typed");
      EXPECT_THAT(Boxes(), ElementsAre("1.1.1.1", "255.0.0.0", "1.1.1.254", "1.1.1.2", "1.1.1.3"));
      EXPECT_FALSE(Fake.PanelStatue.Visible());
      EXPECT_EQ(Fake.Log.Entries().back(), "PanelStatue.SetVisible(false)");
      EXPECT_EQ(Fake.ProgressBar1.Position(), position);
      EXPECT_EQ(Fake.LblMsg.Caption().empty(), !messageKept);
      EXPECT_THAT(Fake.Application.Messages, IsEmpty());
      EXPECT_THAT(Fake.Application.ErrorBoxes, IsEmpty());
    }
  }
}

TEST_F(GetIPTest, StartUpListsTheConnectionsBeforeTheFirstProfileIsShown) {
  Fake.Create();
  EXPECT_THAT(Fake.BoxMyNetwork.ItemList().Items(), ElementsAre("Office LAN", "Wi-Fi"));
  EXPECT_THAT(Fake.Log.Matching("ipconfig"), ElementsAre("ipconfig"));
  EXPECT_LT(Fake.Log.Find("ipconfig"), Fake.Log.Find("EditName.SetItemIndex(0)"));
}

}  // namespace
}  // namespace zandel
