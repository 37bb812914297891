/*
 * Asks Windows for the system-wide default language and locale identifiers, unconverted.
 */
#include "platform/locale_ids.h"

#include <windows.h>

namespace zandel::platform {

std::uint16_t SystemDefaultLangId() {
  return GetSystemDefaultLangID();
}

std::uint32_t SystemDefaultLcid() {
  return GetSystemDefaultLCID();
}

}  // namespace zandel::platform
