#include "app/form/form_services.h"

#include "app/form/controls.h"
#include "netbrowse/net_browse.h"
#include "platform/net_enum.h"
#include "platform/shell_open.h"

namespace zandel {

TFormServices DefaultFormServices() {
  TFormServices services;
  static_cast<TOperationServices&>(services) = DefaultOperationServices();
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
