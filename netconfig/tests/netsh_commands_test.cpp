#include "netconfig/netsh_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"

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
      // The server's check skipped: the key goes last on both static lines.
      {FirstStaticDnsCommand("eth0", "10.8.0.1", TDnsValidation::Skipped),
       R"(netsh -c int ip set dns name="eth0" source=static addr=10.8.0.1 validate=no)"},
      {SecondStaticDnsCommand("eth0", "10.8.0.2", TDnsValidation::Skipped),
       R"(netsh int ip add dns "eth0" 10.8.0.2 index=2 validate=no)"},
      // Empty texts go in unchanged.
      {AutoAddressCommand(""), R"(netsh -c int ip set address name="" source=dhcp)"},
      // Without a gateway: "none", and no metric for it.
      {StaticAddressCommand("eth0", "10.1.0.7", "255.255.0.0", ""),
       R"(netsh -c int ip set address name="eth0" source=static addr=10.1.0.7)"
       R"( mask=255.255.0.0 gateway=none)"},
      {StaticAddressCommand("", "", "", ""),
       R"(netsh -c int ip set address name="" source=static addr= mask= gateway=none)"},
      {AutoDnsCommand(""), R"(netsh interface ip set dns "" dhcp)"},
      {FirstStaticDnsCommand("", ""), R"(netsh -c int ip set dns name="" source=static addr=)"},
      {SecondStaticDnsCommand("", ""), R"(netsh int ip add dns ""  index=2)"},
      // Nothing is trimmed; two-byte ANSI characters pass as they are.
      {AutoDnsCommand(" \xB7\xCE\xC4\xC3 1 "),
       "netsh interface ip set dns \" \xB7\xCE\xC4\xC3 1 \" dhcp"},
      // Backslashes before the closing quote are doubled, others stay.
      {AutoAddressCommand("rlv0\\"), R"(netsh -c int ip set address name="rlv0\\" source=dhcp)"},
      {SecondStaticDnsCommand("a\\b\\\\", "10.0.0.2"),
       R"(netsh int ip add dns "a\b\\\\" 10.0.0.2 index=2)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Line, c.Expected);
  }
}

// Split by the Windows rules, as netsh reads its command line, each name is
// one argument again and the arguments after it are the command's own.
TEST(NetshCommands, EveryNameReachesNetshAsOneArgument) {
  for (const std::string name : {"rlv0\\", "\\", "\\\\server\\share\\", "Local Area Connection\\",
                                 "", " lead and trail ", "back\\slash", "\xB7\xCE\xC4\xC3\\"}) {
    using Args = std::vector<std::string>;
    // For rlv0 and one backslash the line holds name="rlv0\\": two backslashes before a quote
    // split into one, and the quote closes. Undoubled, the backslash would make the quote literal
    // and source=dhcp would run into the name. The parentheses around Args keep its commas from
    // splitting the macro's arguments.
    EXPECT_EQ(platform::SplitCommandLine(AutoAddressCommand(name)),
              (Args{"netsh", "-c", "int", "ip", "set", "address", "name=" + name, "source=dhcp"}))
        << name;
    EXPECT_EQ(
        platform::SplitCommandLine(StaticAddressCommand(name, "10.0.0.5", "255.0.0.0", "10.0.0.1")),
        (Args{"netsh", "-c", "int", "ip", "set", "address", "name=" + name, "source=static",
              "addr=10.0.0.5", "mask=255.0.0.0", "gateway=10.0.0.1", "gwmetric=0"}))
        << name;
    // Without a name= prefix, an empty name stays an argument only through its pair of quotes.
    EXPECT_EQ(platform::SplitCommandLine(AutoDnsCommand(name)),
              (Args{"netsh", "interface", "ip", "set", "dns", name, "dhcp"}))
        << name;
    EXPECT_EQ(platform::SplitCommandLine(FirstStaticDnsCommand(name, "10.0.0.53")),
              (Args{"netsh", "-c", "int", "ip", "set", "dns", "name=" + name, "source=static",
                    "addr=10.0.0.53"}))
        << name;
    EXPECT_EQ(platform::SplitCommandLine(SecondStaticDnsCommand(name, "10.0.0.54")),
              (Args{"netsh", "int", "ip", "add", "dns", name, "10.0.0.54", "index=2"}))
        << name;
  }
}

TEST(NetshCommands, FlagsQuotesAndControlCharacters) {
  struct Case {
    // A std::string, so that the case with a zero byte keeps its three characters; a char pointer
    // would end at "a".
    std::string Value;
    bool Unsafe;
  };
  // Bytes from 0x80 up must pass: as a signed char \xB7 is -73, which a plain "below 0x20"
  // comparison would take for a control character.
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
