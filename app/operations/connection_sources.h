#pragma once
// Where a connection's address and DNS servers come from now, DHCP or its
// own settings: what ipconfig's report does not say, asked of netsh
// ("interface ip show config"). The system's own answers (Windows' adapter
// data), where it gives them, go before netsh's. One thread.

#include <string>
#include <string_view>

#include "netconfig/command_runner.h"

namespace zandel {

enum class TSettingSource { Unknown, Static, Dhcp };

struct TConnectionSources {
  TSettingSource Address = TSettingSource::Unknown;
  TSettingSource Dns = TSettingSource::Unknown;
};

TConnectionSources ReadConnectionSources(const TCommandServices& Commands,
                                         std::string_view Connection);

// netsh's report read: "DHCP enabled: Yes|No", and whether the DNS servers
// are listed as DHCP's or as configured statically. Unknown for what it does
// not say in words known here (English).
TConnectionSources ParseShowConfig(std::string_view Report);

}  // namespace zandel
