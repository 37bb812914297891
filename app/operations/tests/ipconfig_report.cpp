#include "app/operations/tests/ipconfig_report.h"

namespace zandel::testing {

std::string IpconfigReport(const std::vector<TReportedConnection>& Connections) {
  const std::string end = "\r\r\n";
  const auto line = [&end](std::string& Report, const char* Label, const std::string& Value) {
    Report.append("        ").append(Label).append(" : ").append(Value).append(end);
  };
  std::string report;
  report.append(end).append("Windows IP Configuration").append(end).append(end);
  line(report, "Host Name . . . . . . . . . . . .", "test-pc");
  for (const TReportedConnection& c : Connections) {
    report.append(end).append("Ethernet adapter ").append(c.Name).append(":").append(end);
    report.append(end);
    line(report, "Connection-specific DNS Suffix  .", "");
    if (!c.Address.empty()) {
      line(report, "IP Address. . . . . . . . . . . .", c.Address);
      line(report, "Subnet Mask . . . . . . . . . . .", c.Mask);
    }
    line(report, "Default Gateway . . . . . . . . .", c.Gateway);
    if (!c.Dns1.empty()) {
      line(report, "DNS Servers . . . . . . . . . . .", c.Dns1);
      if (!c.Dns2.empty()) {
        report.append(std::string(44, ' ')).append(c.Dns2).append(end);
      }
    }
  }
  return report;
}

}  // namespace zandel::testing
