#include "app/form/form_services.h"

#include "app/form/controls.h"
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
  services.ListNetworkServers = [](TStrings& List) {
    AppendNetworkServers(*platform::MakeNetEnumSource(), List);
  };
  return services;
}

void AppendNetworkServers(platform::NetEnumSource& Source, TStrings& List) {
  ListNetworkServers(Source, [&List](const std::string& Name) { List.Add(Name); });
}

}  // namespace zandel
