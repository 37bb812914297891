// Our netsh asks the link before it sets a static address: on each owner of
// the link, an address another machine holds (here the DHCP server's side of
// the pair) is refused with that machine's hardware address, and the link
// keeps what it had.

#include <algorithm>
#include <cctype>
#include <sstream>

#include "tests/netns/owner_test.h"

namespace zandel::netns {
namespace {

const std::string Interface = NetnsPair::ClientInterface;

class NetnsDuplicate : public NetnsOwnerTest {
 protected:
  // The server side's hardware address as netsh names it: "02-AB-...".
  std::string ServerHardware() const {
    std::istringstream fields(
        Pair->InServer({"ip", "-br", "link", "show", NetnsPair::ServerInterface}).Output);
    std::string name;
    std::string state;
    std::string address;
    fields >> name >> state >> address;
    std::replace(address.begin(), address.end(), ':', '-');
    std::transform(address.begin(), address.end(), address.begin(),
                   [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
    return address;
  }
  std::string LinkState() const {
    return FMachine->Tool("ipconfig", {"/all"}).Output +
           FMachine->Tool("netsh", {"interface", "ip", "show", "config", "name=" + Interface})
               .Output;
  }
};

TEST_P(NetnsDuplicate, AnAddressAnotherMachineHoldsIsRefusedAndTheLinkKeepsItsOwn) {
  const ProgramResult first = FMachine->Tool("netsh", StaticAddress("10.77.0.2"));
  ASSERT_EQ(first.ExitCode, 0) << first.Output;
  const std::string before = LinkState();

  const ProgramResult taken = FMachine->Tool("netsh", StaticAddress(NetnsPair::ServerAddress));
  EXPECT_EQ(taken.ExitCode, 1);
  EXPECT_EQ(taken.Output,
            "The address 10.77.0.1 is in use by another machine on the network "
            "(hardware address " +
                ServerHardware() + "). The connection zlan0 was not changed.\n\n");
  EXPECT_EQ(LinkState(), before);
}

INSTANTIATE_TEST_SUITE_P(Owners, NetnsDuplicate,
                         ::testing::Values(Manager::NetworkManager, Manager::Networkd,
                                           Manager::None),
                         [](const ::testing::TestParamInfo<Manager>& Info) {
                           return OwnerTestName(Info.param);
                         });

}  // namespace
}  // namespace zandel::netns
