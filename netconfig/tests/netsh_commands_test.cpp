#include "netconfig/netsh_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace zandel {
namespace {

TEST(NetshCommands, BuildsTheFiveLinesExactly) {
  struct Case {
    std::string Line;
    const char* Expected;
  };
  const Case cases[] = {
      {AutoAddressCommand("Local Area Connection"),
       R"(netsh -c int ip set address name="Local Area Connection" source=dhcp)"},
      {StaticAddressCommand("eth0", "192.168.0.10", "255.255.255.0", "192.168.0.1"),
       R"(netsh -c int ip set address name="eth0" source=static addr=192.168.0.10)"
       R"( mask=255.255.255.0 gateway=192.168.0.1 gwmetric=0)"},
      {AutoDnsCommand("eth0"), R"(netsh interface ip set dns "eth0" dhcp)"},
      {FirstStaticDnsCommand("eth0", "168.126.63.1"),
       R"(netsh -c int ip set dns name="eth0" source=static addr=168.126.63.1)"},
      {SecondStaticDnsCommand("eth0", "168.126.63.2"),
       R"(netsh int ip add dns "eth0" 168.126.63.2 index=2)"},
      // Empty texts go in unchanged.
      {AutoAddressCommand(""), R"(netsh -c int ip set address name="" source=dhcp)"},
      {StaticAddressCommand("", "", "", ""),
       R"(netsh -c int ip set address name="" source=static addr= mask= gateway= gwmetric=0)"},
      {AutoDnsCommand(""), R"(netsh interface ip set dns "" dhcp)"},
      {FirstStaticDnsCommand("", ""), R"(netsh -c int ip set dns name="" source=static addr=)"},
      {SecondStaticDnsCommand("", ""), R"(netsh int ip add dns ""  index=2)"},
      // Nothing is trimmed; two-byte ANSI characters pass as they are.
      {AutoDnsCommand(" \xB7\xCE\xC4\xC3 1 "),
       "netsh interface ip set dns \" \xB7\xCE\xC4\xC3 1 \" dhcp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Line, c.Expected);
  }
}

TEST(NetshCommands, FlagsQuotesAndControlCharacters) {
  struct Case {
    std::string Value;
    bool Unsafe;
  };
  const Case cases[] = {
      {"", false},
      {"Local Area Connection 2", false},
      {"10.0.0.1", false},
      {"\xB7\xCE\xC4\xC3 \xBF\xAC\xB0\xE1", false},  // two-byte ANSI text
      {"back\\slash", false},
      {"eth0\" source=dhcp", true},
      {"a\nb", true},
      {"a\r", true},
      {"\tx", true},
      {std::string("a\0b", 3), true},
      {"a\x7F", true},
      {"a\x1B[0m", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnsafeCommandValue(c.Value), c.Unsafe) << c.Value;
  }
}

}  // namespace
}  // namespace zandel
