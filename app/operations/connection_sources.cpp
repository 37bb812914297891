#include "app/operations/connection_sources.h"

#include <algorithm>
#include <cctype>

#include "netconfig/netsh_commands.h"

namespace zandel {

namespace {

std::string Lower(std::string_view Text) {
  std::string lower(Text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return lower;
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
    const std::string line = Lower(Trimmed(Report.substr(0, end)));
    Report = end == std::string_view::npos ? std::string_view() : Report.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      continue;
    }
    const std::string_view label = Trimmed(std::string_view(line).substr(0, colon));
    const std::string_view value = Trimmed(std::string_view(line).substr(colon + 1));
    if (label == "dhcp enabled") {
      sources.Address = value == "yes"  ? TSettingSource::Dhcp
                        : value == "no" ? TSettingSource::Static
                                        : sources.Address;
    } else if (label == "dns servers configured through dhcp") {
      sources.Dns = TSettingSource::Dhcp;
    } else if (label == "statically configured dns servers") {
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
