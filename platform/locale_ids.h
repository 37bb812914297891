#pragma once
// The system's default language and locale identifiers (Windows LANGID and
// LCID values; 1042 for Korean, 1033 for US English).

#include <cstdint>

namespace zandel::platform {

std::uint16_t SystemDefaultLangId();
std::uint32_t SystemDefaultLcid();

}  // namespace zandel::platform
