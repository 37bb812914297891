#include "app/form_services.h"

#include "platform/locale_ids.h"
#include "platform/shell.h"

namespace zandel {

FormServices DefaultFormServices() {
  FormServices services;
  services.SystemDefaultLangId = platform::SystemDefaultLangId;
  services.SystemDefaultLcid = platform::SystemDefaultLcid;
  services.ShellOpen = [](const std::string& Address) { platform::ShellOpen(Address); };
  services.CaptureIpconfig = [](bool All) { return TProcessIpconfigCapture().Capture(All); };
  return services;
}

}  // namespace zandel
