#include "app/tests/ipconfig_report.h"

namespace zandel::testing {

std::string IpconfigReport(const std::vector<TReportedConnection>& Connections) {
  const std::string end = "\r\r\n";
  std::string report = end + "Windows IP Configuration" + end + end;
  report += "        Host Name . . . . . . . . . . . . : test-pc" + end;
  for (const TReportedConnection& c : Connections) {
    report += end + "Ethernet adapter " + c.Name + ":" + end + end;
    report += "        Connection-specific DNS Suffix  . : " + end;
    if (!c.Address.empty()) {
      report += "        IP Address. . . . . . . . . . . . : " + c.Address + end;
      report += "        Subnet Mask . . . . . . . . . . . : " + c.Mask + end;
    }
    report += "        Default Gateway . . . . . . . . . : " + c.Gateway + end;
    if (!c.Dns1.empty()) {
      report += "        DNS Servers . . . . . . . . . . . : " + c.Dns1 + end;
      if (!c.Dns2.empty()) {
        report += "                                            " + c.Dns2 + end;
      }
    }
  }
  return report;
}

}  // namespace zandel::testing
