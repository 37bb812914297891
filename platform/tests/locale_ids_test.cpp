/*
 * Checks that the default language id equals the low 16 bits of a nonzero default LCID.
 */
#include "platform/locale_ids.h"

#include <gtest/gtest.h>

namespace zandel::platform {
namespace {

TEST(LocaleIds, LanguageIdIsTheLocaleIdsLanguagePart) {
  const std::uint32_t lcid = SystemDefaultLcid();
  EXPECT_NE(lcid, 0u);
  EXPECT_EQ(SystemDefaultLangId(), lcid & 0xFFFF);
}

}  // namespace
}  // namespace zandel::platform
