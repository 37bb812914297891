#include "app/operations/connection_sources.h"

#include <gtest/gtest.h>

#include <string>

#include "app/operations/tests/operation_stand_ins.h"

namespace zandel {
namespace {

// Windows' own report and ours name the sources in the same words; what is
// not said stays unknown.
TEST(ConnectionSources, AreReadFromNetshsReport) {
  const struct {
    const char* Report;
    TSettingSource Address;
    TSettingSource Dns;
  } cases[] = {
      {"\r\nConfiguration for interface \"Ethernet\"\r\n"
       "    DHCP enabled:                         Yes\r\n"
       "    IP Address:                           192.168.1.20\r\n"
       "    Subnet Prefix:                        192.168.1.0/24 (mask 255.255.255.0)\r\n"
       "    DNS servers configured through DHCP:  192.168.1.1\r\n"
       "    Register with which suffix:           Primary only\r\n"
       "    WINS servers configured through DHCP: None\r\n\r\n",
       TSettingSource::Dhcp, TSettingSource::Dhcp},
      {"\nConfiguration for interface \"zlan0\"\n"
       "    DHCP enabled:                         No\n"
       "    Statically Configured DNS Servers:    None\n\n",
       TSettingSource::Static, TSettingSource::Static},
      {"    DHCP enabled:                         Yes\n"
       "    Statically Configured DNS Servers:    10.0.0.53\n",
       TSettingSource::Dhcp, TSettingSource::Static},
      {"    DHCP 사용:  예\n", TSettingSource::Unknown, TSettingSource::Unknown},
      {"", TSettingSource::Unknown, TSettingSource::Unknown},
  };
  for (const auto& [report, address, dns] : cases) {
    const TConnectionSources sources = ParseShowConfig(report);
    EXPECT_EQ(sources.Address, address) << report;
    EXPECT_EQ(sources.Dns, dns) << report;
  }
}

// The system's own word goes before netsh's; netsh is asked with the
// connection's name quoted.
TEST(ConnectionSources, TheSystemsDhcpStateWins) {
  TCommandServices commands = testing::InertOperationServices().Commands;
  std::string asked;
  commands.RunCommandLine = [&asked](std::string_view CmdLine, int, std::chrono::milliseconds,
                                     const platform::WhileRunning&) {
    asked = CmdLine;
    return testing::Exited(0,
                           "    DHCP enabled: Yes\r\n    DNS servers configured through DHCP:\r\n");
  };
  commands.ConnectionDhcpState = [](std::string_view) { return platform::DhcpState::Disabled; };
  commands.ConnectionDnsSource = [](std::string_view) { return platform::DnsSource::Unknown; };
  TConnectionSources sources = ReadConnectionSources(commands, "Local Area Connection");
  EXPECT_EQ(asked, "netsh interface ip show config name=\"Local Area Connection\"");
  EXPECT_EQ(sources.Address, TSettingSource::Static);
  EXPECT_EQ(sources.Dns, TSettingSource::Dhcp);
  commands.ConnectionDnsSource = [](std::string_view) { return platform::DnsSource::Static; };
  sources = ReadConnectionSources(commands, "Local Area Connection");
  EXPECT_EQ(sources.Dns, TSettingSource::Static);
}

}  // namespace
}  // namespace zandel
