#pragma once
// The base of the tests that run once for each owner of the client's link
// (NetworkManager, systemd-networkd, nobody): a fresh pair with its DHCP
// server and the client machine of that owner, or a skip that says what is
// missing here.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/netns/managed_machine.h"
#include "tests/netns/netns_test.h"

namespace zandel::netns {

class NetnsOwnerTest : public NetnsTest, public ::testing::WithParamInterface<Manager> {
 protected:
  void SetUp() override {
    if (const std::string reason = ManagedMachine::WhyNotAvailable(GetParam()); !reason.empty()) {
      GTEST_SKIP() << reason;
    }
    NetnsTest::SetUp();
    if (!Pair) {
      return;
    }
    Pair->StartDhcpServer();
    FMachine = std::make_unique<ManagedMachine>(*Pair, GetParam());
  }
  void TearDown() override {
    FMachine.reset();
    NetnsTest::TearDown();
  }

  std::unique_ptr<ManagedMachine> FMachine;
};

}  // namespace zandel::netns
