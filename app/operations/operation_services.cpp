#include "app/operations/operation_services.h"

#include "platform/locale_ids.h"

namespace zandel {

TOperationServices DefaultOperationServices() {
  TOperationServices services;
  services.SystemDefaultLangId = platform::SystemDefaultLangId;
  services.SystemDefaultLcid = platform::SystemDefaultLcid;
  return services;
}

}  // namespace zandel
