#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form/form_main.h"
#include "app/form/tests/fake_controls.h"
#include "netbrowse/net_browse.h"
#include "netbrowse/tests/scripted_net_source.h"

namespace zandel {
namespace {

using ::testing::ElementsAre;
using testing::Provider;
using testing::Root;
using testing::Server;
using testing::Share;
using testing::Workgroup;

// A window whose network is one provider, one workgroup and two servers.
class Button1ClickTest : public ::testing::Test {
 public:
  Button1ClickTest() : Form(Fake.Controls(), ServicesWithScriptedNetwork()) { Fake.Bind(Form); }

  TFormServices ServicesWithScriptedNetwork() {
    TFormServices services = Fake.Services();
    services.ListNetworkServers = [this](TStrings& List) { AppendNetworkServers(Network, List); };
    return services;
  }

  testing::ScriptedNetSource Network{
      Root({Provider("Zandel Test Network",
                     {Workgroup("WORKGROUP", {Server("\\\\ALPHA", {Share("\\\\ALPHA\\pub")}),
                                              Server("\\\\BETA", {Share("\\\\BETA\\print")})})})})};
  testing::TFakeForm Fake;
  TFormMain Form;
};

TEST_F(Button1ClickTest, AppendsTheServersToTheConnectionListAfterItsNamesOnEveryCall) {
  Fake.BoxMyNetwork.Items().Add("Office LAN");
  Fake.BoxMyNetwork.UserPick(0);

  Form.Button1Click();
  Form.Button1Click();

  EXPECT_THAT(Fake.BoxMyNetwork.ItemList().Items(),
              ElementsAre("Office LAN", "\\\\ALPHA", "\\\\BETA", "\\\\ALPHA", "\\\\BETA"));
  EXPECT_EQ(Fake.BoxMyNetwork.Text(), "Office LAN");
  EXPECT_EQ(Fake.BoxMyNetwork.ItemIndex(), 0);
}

}  // namespace
}  // namespace zandel
