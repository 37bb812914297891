#pragma once
// The base of every test here: skipped unless root with "ip netns", a fresh
// namespace pair per test, and a check that the machine's own addresses,
// routes and resolver file are as they were before the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/netns/netns_pair.h"

namespace zandel::netns {

class NetnsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The lines of "ipconfig /all" inside the client namespace.
  std::string IpconfigAll() const;

  std::unique_ptr<NetnsPair> Pair;

 private:
  std::string FHostState;
};

using Args = std::vector<std::string>;

// The lines Zandel sends for a profile on the test's connection, split as
// its runner splits them.
Args StaticAddress(const std::string& Address, const std::string& Mask = "255.255.255.0",
                   const std::string& Gateway = "10.77.0.1");
Args FirstDns(const std::string& Server);
Args SecondDns(const std::string& Server);

// The machine's own IPv4 addresses, routes and resolver file, as text.
std::string HostState();

// A report line as our ipconfig prints it, for finding in its output.
std::string ReportLine(const std::string& Label, const std::string& Value);

// The settings lines of a connection in our ipconfig's report: address, mask,
// gateway and the first DNS server, the second server on a line of its own.
std::string SettingsLines(const std::string& Address, const std::string& Mask,
                          const std::string& Gateway, const std::string& Dns1,
                          const std::string& Dns2);

}  // namespace zandel::netns
