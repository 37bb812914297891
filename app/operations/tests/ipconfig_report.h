#pragma once
// The report "ipconfig /all" prints, as English Windows XP lays it out (the
// layout our Linux ipconfig prints too), for tests that hand the window or
// zandel-cli what a connection now has.

#include <string>
#include <vector>

namespace zandel::testing {

struct TReportedConnection {
  std::string Name;
  std::string Address;  // no address and mask lines when empty
  std::string Mask;
  std::string Gateway;
  std::string Dns1;  // no DNS line when empty
  std::string Dns2;
};

// CR CR LF line ends, as ipconfig's output reaches a reader.
std::string IpconfigReport(const std::vector<TReportedConnection>& Connections);

}  // namespace zandel::testing
