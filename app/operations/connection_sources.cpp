#include "app/operations/connection_sources.h"

#include <algorithm>
#include <cctype>

#include "netconfig/netsh_commands.h"

namespace zandel {

namespace {

// Labels are compared as Windows' netsh prints them, in any letter case.
bool SameLabel(std::string_view Label, std::string_view Known) {
  return std::ranges::equal(Label, Known, [](char A, char B) {
    return std::tolower(static_cast<unsigned char>(A)) ==
           std::tolower(static_cast<unsigned char>(B));
  });
}

std::string_view Trimmed(std::string_view Text) {
  const std::size_t start = Text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) {
    return {};
  }
  const std::size_t end = Text.find_last_not_of(" \t\r");
  return Text.substr(start, end - start + 1);
}

}  // namespace

TConnectionSources ParseShowConfig(std::string_view Report) {
  TConnectionSources sources;
  while (!Report.empty()) {
    const std::size_t end = Report.find('\n');
    const std::string_view line = Report.substr(0, end);
    Report = end == std::string_view::npos ? std::string_view() : Report.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      continue;
    }
    const std::string_view label = Trimmed(line.substr(0, colon));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (SameLabel(label, "DHCP enabled")) {
      sources.Address = SameLabel(value, "Yes")  ? TSettingSource::Dhcp
                        : SameLabel(value, "No") ? TSettingSource::Static
                                                 : sources.Address;
    } else if (SameLabel(label, "DNS servers configured through DHCP")) {
      sources.Dns = TSettingSource::Dhcp;
    } else if (SameLabel(label, "Statically Configured DNS Servers")) {
      sources.Dns = TSettingSource::Static;
    }
  }
  return sources;
}

TConnectionSources ReadConnectionSources(const TCommandServices& Commands,
                                         std::string_view Connection) {
  TConnectionSources sources;
  const TCommandResult report = CommandResultOf(Commands.RunCommandLine(
      ShowConfigCommand(Connection), platform::HiddenWindow, Commands.TimeLimit, {}));
  if (report.Done()) {
    sources = ParseShowConfig(report.Text);
  }
  switch (Commands.ConnectionDhcpState(Connection)) {
    case platform::DhcpState::Enabled:
      sources.Address = TSettingSource::Dhcp;
      break;
    case platform::DhcpState::Disabled:
      sources.Address = TSettingSource::Static;
      break;
    case platform::DhcpState::Unknown:
      break;
  }
  switch (Commands.ConnectionDnsSource(Connection)) {
    case platform::DnsSource::Automatic:
      sources.Dns = TSettingSource::Dhcp;
      break;
    case platform::DnsSource::Static:
      sources.Dns = TSettingSource::Static;
      break;
    case platform::DnsSource::Unknown:
      break;
  }
  return sources;
}

}  // namespace zandel
