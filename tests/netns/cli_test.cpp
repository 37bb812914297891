// zandel-cli's apply on a real connection: the program itself, our netsh and
// ipconfig beside it, all run inside the client namespace.

#include <gmock/gmock.h>

#include <regex>

#include "app/form/tests/fake_controls.h"
#include "tests/netns/netns_test.h"
#include "tests/support/scratch_folder.h"

namespace zandel::netns {
namespace {

using ::testing::HasSubstr;
using Args = std::vector<std::string>;

// The expected outputs below spell this name out as zlan0, so they have to change along with it.
const std::string Interface = NetnsPair::ClientInterface;

class NetnsCli : public NetnsTest {
 protected:
  // English, whatever this machine's locale, on the profile file of the test.
  ProgramResult Cli(Args Arguments) const {
    // The prefix goes in front of the command and its options. Going through env sets the locale
    // for this one run, which the English texts compared below depend on.
    Arguments.insert(Arguments.begin(), {"env", "LC_ALL=C.UTF-8", ProgramFolder() + "/zandel-cli",
                                         "--file", FFolder.Path() / "profiles.dat"});
    return Pair->InClient(Arguments);
  }
  // Stores a profile with fixed addresses and one that takes everything from DHCP. A failed ASSERT
  // returns from this helper only, so the calling test still goes on to its own checks.
  void SaveProfiles() const {
    ASSERT_EQ(Cli({"save", "office", "--connection", Interface, "--address", "10.77.0.2", "--mask",
                   "255.255.255.0", "--gateway", "10.77.0.1", "--dns1", "10.77.0.53", "--dns2",
                   "10.77.0.54"})
                  .ExitCode,
              0);
    ASSERT_EQ(
        Cli({"save", "dhcp", "--connection", Interface, "--auto-address", "--auto-dns"}).ExitCode,
        0);
  }

 private:
  testing::ScratchCurrentDirectory FFolder;
};

TEST_F(NetnsCli, ApplyOfAStaticProfileSetsItAndReadsItBack) {
  SaveProfiles();
  const ProgramResult result = Cli({"apply", "office"});
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  // Compared in full, so the order of the commands counts: the address first, then the first DNS
  // server as the static source, then the second one added at index 2.
  EXPECT_EQ(result.Output,
            "> netsh -c int ip set address name=\"zlan0\" source=static addr=10.77.0.2 "
            "mask=255.255.255.0 gateway=10.77.0.1 gwmetric=0\n"
            "> netsh -c int ip set dns name=\"zlan0\" source=static addr=10.77.0.53\n"
            "> netsh int ip add dns \"zlan0\" 10.77.0.54 index=2\n"
            "Checking the settings now in force.\n"
            "The network set was completed.\n\n"
            "Now in force on \"zlan0\":\nIP address: 10.77.0.2\nSubnet mask: 255.255.255.0\n"
            "Default gateway: 10.77.0.1\nDNS servers: 10.77.0.53, 10.77.0.54\n");
  // Asks ipconfig as well, so that the result does not rest only on what the program printed about
  // itself.
  EXPECT_NE(IpconfigAll().find(SettingsLines("10.77.0.2", "255.255.255.0", "10.77.0.1",
                                             "10.77.0.53", "10.77.0.54")),
            std::string::npos);

  // current reads the same section.
  EXPECT_EQ(Cli({"current", Interface, "--json"}).Output,
            "{\"connection\": \"zlan0\", \"address\": \"10.77.0.2\", \"mask\": \"255.255.255.0\", "
            "\"gateway\": \"10.77.0.1\", \"dns1\": \"10.77.0.53\", \"dns2\": \"10.77.0.54\"}\n");

  // Another connection than the profile's: netsh's failure and exit code 1.
  const ProgramResult wrong = Cli({"apply", "office", "--connection", "eth9"});
  // The option takes precedence over the zlan0 saved in the profile, so the commands go to an
  // interface on which they fail.
  EXPECT_EQ(wrong.ExitCode, 1);
  EXPECT_THAT(wrong.Output, HasSubstr("zandel-cli: The network set failed. Attempt again.\n"
                                      "The command ended with exit code 1.\n"));
}

TEST_F(NetnsCli, ApplyOfADhcpProfileReadsTheLeaseBack) {
  // The server has to be running before the apply, which waits for a lease.
  Pair->StartDhcpServer();
  SaveProfiles();
  const ProgramResult result = Cli({"apply", "dhcp"});
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_TRUE(std::regex_search(result.Output,
                                std::regex("The network set was completed\\.\n\n"
                                           "Now in force on \"zlan0\":\n"
                                           "IP address: 10\\.77\\.0\\.1(0[0-9]|10)\n"
                                           "Subnet mask: 255\\.255\\.255\\.0\n"
                                           "Default gateway: 10\\.77\\.0\\.1\n"
                                           "DNS servers: 10\\.77\\.0\\.53, 10\\.77\\.0\\.54\n$")))
      << result.Output;
}

TEST_F(NetnsCli, ApplyOfADhcpProfileWithoutAServerFailsWithNetshsWords) {
  SaveProfiles();
  const ProgramResult result = Cli({"apply", "dhcp"});
  // Our netsh waits for a lease as long as it says, and fails without one.
  EXPECT_EQ(result.ExitCode, 1) << result.Output;
  // The settings are read back and printed even after a failure, here with (none) on each line,
  // and the error text follows them.
  EXPECT_THAT(result.Output,
              HasSubstr("\nNow in force on \"zlan0\":\nIP address: (none)\n"
                        "Subnet mask: (none)\nDefault gateway: (none)\nDNS servers: (none)\n"
                        "zandel-cli: The network set failed. Attempt again.\n"
                        "The command ended with exit code 1.\n"
                        "No DHCP server answered on \"zlan0\" within 10 seconds."));
}

}  // namespace
}  // namespace zandel::netns
