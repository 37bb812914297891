// The window's own code on a real connection: Apply through BtnApplyClick and
// Get Current set through BtnReadCurIPClick, with the fake controls, the real
// command runner and capture, and our netsh and ipconfig, all run inside the
// client namespace.

#include <regex>

#include "app/form/form_main.h"
#include "app/form/tests/fake_controls.h"
#include "tests/netns/netns_test.h"
#include "tests/support/scratch_folder.h"

namespace zandel::netns {
namespace {

using Texts = std::vector<std::string>;
using zandel::testing::ScratchCurrentDirectory;
using zandel::testing::TFakeForm;

const std::string Interface = NetnsPair::ClientInterface;

const TProfileTexts Office{Interface,   "Office",     "10.77.0.2", "255.255.255.0",
                           "10.77.0.1", "10.77.0.53", "10.77.0.54"};

// An English window, so the texts compare as plain ASCII.
struct Window {
  TFakeForm Fake;
  std::unique_ptr<TFormMain> Form;

  explicit Window(std::chrono::milliseconds LeaseBound = std::chrono::seconds(10)) {
    Fake.LangId = 1033;
    Fake.Lcid = 1033;
    // The real runner and ipconfig: this test runs inside its own namespace.
    TFormServices services = Fake.Services();
    services.Commands = DefaultFormServices().Commands;
    services.ReadBack.Bound = LeaseBound;
    Form = std::make_unique<TFormMain>(Fake.Controls(), services);
    Fake.Bind(*Form);
    Fake.Create();
  }
};

// Saves the profile through the window, empties the boxes and picks the
// profile again, so the values applied are the ones the table gives back;
// then sets the check boxes and presses Apply. Hands back the message box
// texts and any error box.
Texts ApplyProfile(const TProfileTexts& Values, bool AutoIp, bool AutoDns,
                   std::chrono::milliseconds LeaseBound = std::chrono::seconds(10)) {
  ScratchCurrentDirectory folder;
  Window window(LeaseBound);
  TFakeForm& fake = window.Fake;
  fake.TypeProfile(Values);
  fake.BtnAdd.UserClick();
  for (auto* edit :
       {&fake.EditAddress, &fake.EditMask, &fake.EditGateway, &fake.EditDNS1, &fake.EditDNS2}) {
    edit->UserType("");
  }
  fake.BoxMyNetwork.SetText("");
  fake.EditName.UserPick(fake.EditName.ItemList().Count() - 1);

  if (fake.ChkAutoIP.Checked() != AutoIp) {
    fake.ChkAutoIP.UserClick();
  }
  if (fake.ChkAutoDNS.Checked() != AutoDns) {
    fake.ChkAutoDNS.UserClick();
  }
  fake.BtnApply.UserClick();
  Texts result = fake.Application.Messages;
  for (const std::string& error : fake.Application.ErrorBoxes) {
    result.push_back("error box: " + error);
  }
  return result;
}

using NetnsWindow = NetnsTest;

TEST_F(NetnsWindow, ApplyOfAStaticProfileSetsExactlyItsSettings) {
  const Texts messages = Pair->InClientProcess([] { return ApplyProfile(Office, false, false); });
  EXPECT_EQ(messages, Texts{"The network set was completed.\n\n"
                            "Now in force on \"zlan0\":\nIP address: 10.77.0.2\n"
                            "Subnet mask: 255.255.255.0\nDefault gateway: 10.77.0.1\n"
                            "DNS servers: 10.77.0.53, 10.77.0.54"});

  const std::string report = IpconfigAll();
  EXPECT_NE(report.find(SettingsLines("10.77.0.2", "255.255.255.0", "10.77.0.1", "10.77.0.53",
                                      "10.77.0.54")),
            std::string::npos)
      << report;
  // One address, nothing left of another.
  EXPECT_EQ(report.find("IP Address"), report.rfind("IP Address")) << report;
  // The namespace's first server, which no connection recorded, stays behind.
  EXPECT_EQ(Pair->ClientResolver(),
            "# zandel test\nnameserver 10.77.0.53\nnameserver 10.77.0.54\nnameserver 192.0.2.99\n");
}

TEST_F(NetnsWindow, ApplyOfADhcpProfileGetsAnAddressFromTheServer) {
  Pair->StartDhcpServer();
  const Texts messages = Pair->InClientProcess([] { return ApplyProfile(Office, true, true); });
  // The lease came while the window looked again, without a warning.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(
      std::regex_match(messages[0], std::regex("The network set was completed\\.\n\n"
                                               "Now in force on \"zlan0\":\n"
                                               "IP address: 10\\.77\\.0\\.1(0[0-9]|10)\n"
                                               "Subnet mask: 255\\.255\\.255\\.0\n"
                                               "Default gateway: 10\\.77\\.0\\.1\n"
                                               "DNS servers: 10\\.77\\.0\\.53, 10\\.77\\.0\\.54")))
      << messages[0];

  const std::string report = IpconfigAll();
  EXPECT_TRUE(
      std::regex_search(report, std::regex("IP Address[. ]*: 10\\.77\\.0\\.1(0[0-9]|10)\r\r\n"
                                           "        Subnet Mask[. ]*: 255\\.255\\.255\\.0\r\r\n"
                                           "        Default Gateway[. ]*: 10\\.77\\.0\\.1\r\r\n"
                                           "        DNS Servers[. ]*: 10\\.77\\.0\\.53\r\r\n"
                                           " {44}10\\.77\\.0\\.54\r\r\n")))
      << report;
  // The profile's static values played no part.
  EXPECT_EQ(report.find("10.77.0.2\r"), std::string::npos) << report;
}

TEST_F(NetnsWindow, ADhcpProfileWithoutAServerFailsWithNetshsWords) {
  const auto start = std::chrono::steady_clock::now();
  const Texts messages = Pair->InClientProcess(
      [] { return ApplyProfile(Office, true, true, std::chrono::seconds(3)); });
  // Our netsh waits for a lease as long as it says, and fails without one.
  EXPECT_EQ(messages, Texts{"The network set failed. Attempt again.\n\n"
                            "The command ended with exit code 1.\n"
                            "No DHCP server answered on \"zlan0\" within 10 seconds. The "
                            "connection keeps asking for an address in\nthe background.\n\n"
                            "Now in force on \"zlan0\":\nIP address: (none)\n"
                            "Subnet mask: (none)\nDefault gateway: (none)\n"
                            "DNS servers: (none)"});
  // Looked for no longer than the bound (and the commands) allow.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(NetnsWindow, AWrongConnectionNameShowsTheFailureWithNetshsMessage) {
  TProfileTexts values = Office;
  values.Connection = "Local Area Connection";
  const Texts messages = Pair->InClientProcess([&] { return ApplyProfile(values, false, false); });
  EXPECT_EQ(messages, Texts{"The network set failed. Attempt again.\n\n"
                            "The command ended with exit code 1.\n"
                            "The interface \"Local Area Connection\" was not found.\n\n"
                            "Warning: ipconfig does not report the connection "
                            "\"Local Area Connection\"."});
  EXPECT_EQ(IpconfigAll().find("IP Address"), std::string::npos);
  EXPECT_EQ(Pair->ClientResolver(), NetnsPair::InitialResolver);
}

TEST_F(NetnsWindow, StartUpListsTheConnectionAndGetCurrentFillsTheBoxes) {
  const std::string netsh = "netsh";
  for (const Texts& command :
       {Texts{"-c", "int", "ip", "set", "address", "name=" + Interface, "source=static",
              "addr=10.77.0.9", "mask=255.255.240.0", "gateway=10.77.0.1", "gwmetric=0"},
        Texts{"-c", "int", "ip", "set", "dns", "name=" + Interface, "source=static",
              "addr=10.77.0.53"},
        Texts{"int", "ip", "add", "dns", Interface, "10.77.0.54", "index=2"}}) {
    ASSERT_EQ(Pair->Tool(netsh, command).ExitCode, 0);
  }

  const Texts seen = Pair->InClientProcess([] {
    ScratchCurrentDirectory folder;
    Window window;
    Texts result = window.Fake.BoxMyNetwork.ItemList().Items();
    result.push_back("--");
    window.Fake.BtnReadCurIP.UserClick();
    for (const auto* edit :
         {&window.Fake.EditAddress, &window.Fake.EditMask, &window.Fake.EditGateway,
          &window.Fake.EditDNS1, &window.Fake.EditDNS2}) {
      result.push_back(edit->Text());
    }
    result.push_back(window.Fake.PanelStatue.Visible() ? "panel shown" : "panel hidden");
    return result;
  });
  EXPECT_EQ(seen, (Texts{Interface, "--", "10.77.0.9", "255.255.240.0", "10.77.0.1", "10.77.0.53",
                         "10.77.0.54", "panel hidden"}));
}

}  // namespace
}  // namespace zandel::netns
