#include "app/form_services.h"

#include "app/controls.h"
#include "netbrowse/net_browse.h"
#include "platform/locale_ids.h"
#include "platform/net_enum.h"
#include "platform/shell.h"

namespace zandel {

TFormServices DefaultFormServices() {
  TFormServices services;
  services.SystemDefaultLangId = platform::SystemDefaultLangId;
  services.SystemDefaultLcid = platform::SystemDefaultLcid;
  services.ShellOpen = [](const std::string& Address) { platform::ShellOpen(Address); };
  services.CaptureIpconfig = [](bool All) { return TProcessIpconfigCapture().Capture(All); };
  services.ListNetworkServers = [](TStrings& List) {
    ListNetworkServers(*platform::MakeNetEnumSource(),
                       [&List](const std::string& Name) { List.Add(Name); });
  };
  return services;
}

}  // namespace zandel
