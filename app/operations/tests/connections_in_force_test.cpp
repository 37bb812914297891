// Where the settings in force come from: the system's adapter data, or
// ipconfig's report where the system names no such connection, and which
// connection a box's text cut to the profile field's 25 bytes stands for.

#include "app/operations/connections_in_force.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/operations/tests/ipconfig_report.h"
#include "app/operations/tests/operation_stand_ins.h"

namespace zandel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

bool SameBytes(std::string_view A, std::string_view B) {
  return A == B;
}

// netsh's way, for the ASCII names of these tests.
bool SameIgnoringCase(std::string_view A, std::string_view B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) ==
           std::tolower(static_cast<unsigned char>(Y));
  });
}

TEST(FindConnection, ANameCutToTheFieldStandsForTheOneConnectionItBegins) {
  TConnectionList list;
  for (const char* name :
       {"VMware Network Adapter VMnet1", "VMware Network Adapter VMnet8",
        "VirtualBox Host-Only Network", "X 2", "X", "Ethernet", "vEthernet (Default Switch)",
        "Bluetooth Network Connect", "Bluetooth Network Connection"}) {
    list.push_back({name, {}});
  }
  const struct {
    std::string Name;
    const TSameName& Same;
    std::string Found;  // empty: none
  } cases[] = {
      {"X", SameBytes, "X"},
      {"X 2", SameBytes, "X 2"},
      {"VirtualBox Host-Only Netw", SameBytes, "VirtualBox Host-Only Network"},
      {"vEthernet (Default Switch", SameBytes, "vEthernet (Default Switch)"},
      // Two connections begin so: neither is taken.
      {"VMware Network Adapter VM", SameBytes, ""},
      // Only the field's cut stands for a longer name.
      {"VirtualBox Host-Only", SameBytes, ""},
      {"VirtualBox Host-Only Netwo", SameBytes, ""},
      // A name of 25 bytes that is listed is that connection.
      {"Bluetooth Network Connect", SameBytes, "Bluetooth Network Connect"},
      {"ethernet", SameBytes, ""},
      {"ethernet", SameIgnoringCase, "Ethernet"},
      {"", SameBytes, ""},
  };
  for (const auto& [name, same, expected] : cases) {
    const TConnectionSettings* found = FindConnection(list, name, same);
    EXPECT_EQ(found != nullptr ? found->Connection : "", expected) << name;
  }
}

const std::vector<TReportedConnection> OtherMachine{
    {"Local Area Connection", "10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"},
    {"VMware Network Adapter VMnet8", "192.168.137.1", "255.255.255.0", "", "", ""},
};

// A machine with the system's adapter data and a stand-in ipconfig that
// reports another machine; counts what ipconfig was asked.
struct TMachine {
  std::optional<std::vector<platform::AdapterSettings>> Adapters =
      std::vector<platform::AdapterSettings>{
          {"eth0", "10.79.0.2", "255.255.255.0", "10.79.0.1", "10.79.0.53", "10.79.0.54"},
          {"VirtualBox Host-Only Network", "192.168.56.1", "255.255.255.0", "", "", ""},
      };
  std::vector<std::string> Runs;

  TCommandServices Services() {
    TCommandServices services = InertOperationServices().Commands;
    services.ConnectionAdapters = [this] { return Adapters; };
    services.SameConnectionName = SameIgnoringCase;
    services.RunCommandLine = [this](std::string_view CmdLine, int, std::chrono::milliseconds,
                                     const platform::WhileRunning&) {
      Runs.emplace_back(CmdLine);
      return Exited(0, IpconfigReport(OtherMachine));
    };
    return services;
  }
};

std::vector<std::string> Boxes(const TCurrentSettings& Settings) {
  return {Settings.Address, Settings.Mask, Settings.Gateway, Settings.Dns1, Settings.Dns2};
}

TEST(ConnectionsInForce, TheSystemsDataComesFirstAndIpconfigRunsOnlyWithoutIt) {
  TMachine machine;
  const auto all = ReadSettingsInForce(machine.Services());
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0].Connection, "eth0");
  EXPECT_THAT(machine.Runs, IsEmpty());

  // Case ignored, as netsh does; a cut name; neither runs ipconfig.
  TConnectionInForce one = ReadConnectionInForce(machine.Services(), "ETH0");
  ASSERT_TRUE(one.Found.has_value());
  EXPECT_EQ(one.Found->Connection, "eth0");
  EXPECT_EQ(Boxes(one.Found->Values),
            (std::vector<std::string>{"10.79.0.2", "255.255.255.0", "10.79.0.1", "10.79.0.53",
                                      "10.79.0.54"}));
  one = ReadConnectionInForce(machine.Services(), "VirtualBox Host-Only Netw");
  ASSERT_TRUE(one.Found.has_value());
  EXPECT_EQ(one.Found->Connection, "VirtualBox Host-Only Network");
  EXPECT_THAT(machine.Runs, IsEmpty());

  // A connection the system does not name is looked for in the report, a
  // cut name too.
  one = ReadConnectionInForce(machine.Services(), "VMware Network Adapter VM");
  EXPECT_TRUE(one.Read);
  ASSERT_TRUE(one.Found.has_value());
  EXPECT_EQ(one.Found->Connection, "VMware Network Adapter VMnet8");
  EXPECT_EQ(one.Found->Values.Address, "192.168.137.1");
  EXPECT_THAT(machine.Runs, ElementsAre("ipconfig /all"));
  one = ReadConnectionInForce(machine.Services(), "Wi-Fi");
  EXPECT_TRUE(one.Read);
  EXPECT_FALSE(one.Found.has_value());

  // Without the system's data (Linux) the report is the list.
  machine.Adapters.reset();
  machine.Runs.clear();
  const auto reported = ReadSettingsInForce(machine.Services());
  ASSERT_TRUE(reported.has_value());
  ASSERT_EQ(reported->size(), 2u);
  EXPECT_EQ((*reported)[0].Connection, "Local Area Connection");
  EXPECT_EQ((*reported)[0].Values.Dns2, "10.0.0.3");
  EXPECT_THAT(machine.Runs, ElementsAre("ipconfig /all"));
  // The report's names are matched byte for byte, as before.
  EXPECT_FALSE(ReadConnectionInForce(machine.Services(), "local area connection").Found);
}

TEST(ConnectionsInForce, GetCurrentSetReadsTheSystemsValuesElseTheReportsSection) {
  TMachine machine;
  const std::string report = IpconfigReport(OtherMachine);
  const TCurrentSettings present{"a", "m", "g", "d1", "d2"};
  const auto system = SystemConnections(machine.Services());
  const struct {
    std::string Name;
    std::vector<std::string> Boxes;
  } cases[] = {
      {"Eth0", {"10.79.0.2", "255.255.255.0", "10.79.0.1", "10.79.0.53", "10.79.0.54"}},
      {"VirtualBox Host-Only Netw", {"192.168.56.1", "255.255.255.0", "", "", ""}},
      {"Local Area Connection", {"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}},
      {"VMware Network Adapter VM", {"192.168.137.1", "255.255.255.0", "", "", ""}},
      // Named by neither: the whole report, later adapters overwriting
      // earlier ones, what it leaves out kept.
      {"Wi-Fi", {"192.168.137.1", "255.255.255.0", "", "10.0.0.2", "10.0.0.3"}},
  };
  for (const auto& [name, boxes] : cases) {
    EXPECT_EQ(Boxes(CurrentSettingsOf(system, report, name, SameIgnoringCase, present)), boxes)
        << name;
  }
  EXPECT_EQ(
      Boxes(CurrentSettingsOf(std::nullopt, report, "eth0", SameIgnoringCase, present)),
      (std::vector<std::string>{"192.168.137.1", "255.255.255.0", "", "10.0.0.2", "10.0.0.3"}));
}

TEST(ConnectionsInForce, NetshGetsTheFullNameOfACutOne) {
  TMachine machine;
  EXPECT_EQ(ConnectionToApply(machine.Services(), "VirtualBox Host-Only Netw"),
            "VirtualBox Host-Only Network");
  EXPECT_EQ(ConnectionToApply(machine.Services(), "eth0"), "eth0");
  EXPECT_THAT(machine.Runs, IsEmpty());
  // A name the system does not stand for is looked for in the plain report,
  // which is only run for a name of the cut's length; so is every name
  // without the system's data.
  EXPECT_EQ(ConnectionToApply(machine.Services(), "VMware Network Adapter VM"),
            "VMware Network Adapter VMnet8");
  EXPECT_THAT(machine.Runs, ElementsAre("ipconfig"));
  machine.Adapters.reset();
  machine.Runs.clear();
  EXPECT_EQ(ConnectionToApply(machine.Services(), "Local Area"), "Local Area");
  EXPECT_EQ(ConnectionToApply(machine.Services(), "VirtualBox Host-Only Netw"),
            "VirtualBox Host-Only Netw");
  EXPECT_THAT(machine.Runs, ElementsAre("ipconfig"));
}

}  // namespace
}  // namespace zandel::testing
