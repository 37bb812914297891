// The read-back after Apply on its own: how often and how long an automatic
// address is looked for, on a clock the test moves, and what the block says.

#include "app/operations/settings_readback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/operations/tests/ipconfig_report.h"
#include "app/operations/tests/operation_stand_ins.h"

namespace zandel::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// A clock that only moves when the code sleeps or ipconfig takes its time.
struct TPollingWorld {
  std::chrono::steady_clock::time_point Clock;
  std::vector<std::chrono::milliseconds> Sleeps;
  std::vector<std::chrono::milliseconds> ReadsAt;  // since the start
  std::deque<std::string> Addresses;               // one per reading; the last repeats
  std::chrono::milliseconds CaptureTakes = 0ms;
  bool CaptureFails = false;
  int Pauses = 0;

  TReadBackPolling Polling() {
    TReadBackPolling polling;
    polling.Now = [this] { return Clock; };
    polling.Sleep = [this](std::chrono::milliseconds Time) {
      Sleeps.push_back(Time);
      Clock += Time;
    };
    return polling;
  }
  // ipconfig as the read-back starts it, taking CaptureTakes.
  TCommandServices Ipconfig() {
    TCommandServices services;
    services.ConnectionAdapters = nullptr;
    services.RunCommandLine = [this](std::string_view, int, std::chrono::milliseconds,
                                     const platform::WhileRunning&) {
      ReadsAt.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
          Clock - std::chrono::steady_clock::time_point()));
      Clock += CaptureTakes;
      if (CaptureFails) {
        return NotStarted("ipconfig failed");
      }
      const std::string address = Addresses.front();
      if (Addresses.size() > 1) {
        Addresses.pop_front();
      }
      return Exited(0, IpconfigReport({{"eth0", address, "255.255.255.0", "", "", ""}}));
    };
    return services;
  }
  TSettingsInForce Run(const TAskedSettings& Asked) {
    return ReadBackSettings(Asked, Ipconfig(), Polling(), [this] { ++Pauses; });
  }
};

TAskedSettings Automatic() {
  TAskedSettings asked;
  asked.Connection = "eth0";
  asked.AutoAddress = true;
  asked.AutoDns = true;
  return asked;
}

TEST(ReadBack, AnAutomaticAddressIsReadAgainUntilALeaseAppears) {
  TPollingWorld world;
  world.Addresses = {"", "169.254.7.1", "10.0.0.9"};
  const TSettingsInForce inForce = world.Run(Automatic());
  EXPECT_EQ(inForce.Values.Address, "10.0.0.9");
  EXPECT_THAT(world.ReadsAt, ElementsAre(0ms, 500ms, 1000ms));
  EXPECT_THAT(world.Sleeps, ElementsAre(500ms, 500ms));
  EXPECT_EQ(world.Pauses, 2);
}

TEST(ReadBack, TheLookingEndsAtTheBoundHoweverLongEachReadingTakes) {
  for (const std::chrono::milliseconds takes : {0ms, 300ms, 4000ms, 12000ms}) {
    SCOPED_TRACE(takes.count());
    TPollingWorld world;
    world.CaptureTakes = takes;
    world.Addresses = {""};
    const TSettingsInForce inForce = world.Run(Automatic());
    EXPECT_TRUE(inForce.ConnectionListed);
    EXPECT_EQ(inForce.Values.Address, "");
    // No reading starts after the bound, and no sleep reaches past it.
    EXPECT_LE(world.ReadsAt.back(), 10s);
    EXPECT_LE(world.Clock - std::chrono::steady_clock::time_point(), 10s + takes);
    for (const auto sleep : world.Sleeps) {
      EXPECT_LE(sleep, 500ms);
    }
  }
  TPollingWorld instant;
  instant.Addresses = {"169.254.1.1"};
  instant.Run(Automatic());
  // Every half second from the start to the bound.
  EXPECT_EQ(instant.ReadsAt.size(), 21u);
}

TEST(ReadBack, StaticSettingsAFoundLeaseAndAnUnreadableReportAreReadOnce) {
  TAskedSettings asked;
  asked.Connection = "eth0";
  for (const bool automatic : {false, true}) {
    asked.AutoAddress = automatic;
    TPollingWorld world;
    world.Addresses = {automatic ? "10.0.0.9" : ""};
    world.Run(asked);
    EXPECT_EQ(world.ReadsAt.size(), 1u);
    EXPECT_TRUE(world.Sleeps.empty());
  }
  // Nothing to wait on when ipconfig cannot run, or does not list the
  // connection.
  TPollingWorld failing;
  failing.CaptureFails = true;
  EXPECT_FALSE(failing.Run(Automatic()).Read);
  EXPECT_EQ(failing.ReadsAt.size(), 1u);
  TAskedSettings other = Automatic();
  other.Connection = "eth1";
  TPollingWorld unlisted;
  unlisted.Addresses = {""};
  EXPECT_FALSE(unlisted.Run(other).ConnectionListed);
  EXPECT_EQ(unlisted.ReadsAt.size(), 1u);
}

TSettingsInForce Found(TCurrentSettings Values) {
  TSettingsInForce inForce;
  inForce.Read = true;
  inForce.ConnectionListed = true;
  inForce.Values = std::move(Values);
  return inForce;
}

TSettingsInForce Unlisted() {
  TSettingsInForce inForce;
  inForce.Read = true;
  return inForce;
}

TEST(ReadBack, TheBlockWarnsOfEachDifferenceFromWhatWasAsked) {
  TAskedSettings fixed;
  fixed.Connection = "eth0";
  fixed.Address = "10.0.0.5";
  fixed.Mask = "255.255.255.0";
  fixed.Gateway = "10.0.0.1";
  fixed.Dns1 = "10.0.0.53";
  const TAskedSettings automatic = Automatic();
  const TCurrentSettings asFixed{"10.0.0.5", "255.255.255.0", "10.0.0.1", "10.0.0.53", ""};
  const std::string values =
      "Now in force on \"eth0\":\nIP address: 10.0.0.5\nSubnet mask: 255.255.255.0\n"
      "Default gateway: 10.0.0.1\nDNS servers: 10.0.0.53";
  TSettingsInForce duplicate = Found(asFixed);
  duplicate.AddressDuplicate = true;
  const struct {
    const char* Case;
    const TAskedSettings& Asked;
    TSettingsInForce InForce;
    std::string Text;
  } cases[] = {
      {"as asked", fixed, Found(asFixed), values},
      {"a duplicate", fixed, duplicate,
       values + "\nWarning: the system marks the address 10.0.0.5 a duplicate: another machine "
                "on the network uses it."},
      {"not read", fixed, TSettingsInForce(), "The settings in force could not be read."},
      {"not listed", fixed, Unlisted(),
       "Warning: ipconfig does not report the connection \"eth0\"."},
      {"static not kept", fixed, Found({"10.0.0.6", "255.255.0.0", "10.0.0.1", "10.0.0.53", ""}),
       "Now in force on \"eth0\":\nIP address: 10.0.0.6\nSubnet mask: 255.255.0.0\n"
       "Default gateway: 10.0.0.1\nDNS servers: 10.0.0.53\n"
       "Warning: the static settings asked for are not in force (IP address, Subnet mask)."},
      {"dns not kept", fixed,
       Found({"10.0.0.5", "255.255.255.0", "10.0.0.1", "10.0.0.53", "8.8.8.8"}),
       "Now in force on \"eth0\":\nIP address: 10.0.0.5\nSubnet mask: 255.255.255.0\n"
       "Default gateway: 10.0.0.1\nDNS servers: 10.0.0.53, 8.8.8.8\n"
       "Warning: the DNS servers are not those asked for."},
      {"self-assigned", automatic, Found({"169.254.3.4", "255.255.0.0", "", "", ""}),
       "Now in force on \"eth0\":\nIP address: 169.254.3.4\nSubnet mask: 255.255.0.0\n"
       "Default gateway: (none)\nDNS servers: (none)\n"
       "Warning: the address is 169.254.x.x, one the system gave itself: no DHCP server "
       "answered."},
      {"no lease", automatic, Found(TCurrentSettings()),
       "Now in force on \"eth0\":\nIP address: (none)\nSubnet mask: (none)\n"
       "Default gateway: (none)\nDNS servers: (none)\n"
       "Warning: no IP address was obtained automatically: no DHCP server answered."},
      {"lease", automatic, Found({"10.0.0.9", "255.255.255.0", "", "", ""}),
       "Now in force on \"eth0\":\nIP address: 10.0.0.9\nSubnet mask: 255.255.255.0\n"
       "Default gateway: (none)\nDNS servers: (none)"},
  };
  for (const auto& [name, asked, inForce, text] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBackText(false, asked, inForce), text);
  }
}

}  // namespace
}  // namespace zandel::testing
