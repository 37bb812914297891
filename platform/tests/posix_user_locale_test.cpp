/*
 * Checks how locale names are read and what is derived from them: language, script and region
 * parts, a Windows code page and a numeric locale id. Most tests are tables of names and expected
 * values, with SCOPED_TRACE naming the failing row. Only the last test changes the real
 * environment; the one on variable precedence uses a map in its place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/locale_ids.h"
#include "platform/posix/user_locale.h"

namespace zandel::platform {
namespace {

// A part the name does not give comes back empty, and the codeset after the dot is dropped. A
// modifier such as @latin becomes the script code Latn, a region may be digits as in es_419, and C
// and POSIX have no parts at all.
TEST(UserLocale, ParsesPosixAndIcuNames) {
  const struct {
    const char* Name;
    const char* Language;
    const char* Script;
    const char* Region;
  } cases[] = {
      {"ko_KR.UTF-8", "ko", "", "KR"},
      {"ko_KR.eucKR", "ko", "", "KR"},
      {"sr_RS@latin", "sr", "Latn", "RS"},
      {"uz_UZ.UTF-8@cyrillic", "uz", "Cyrl", "UZ"},
      {"zh-Hant-TW", "zh", "Hant", "TW"},
      {"es_419", "es", "", "419"},
      {"de", "de", "", ""},
      {"C.UTF-8", "", "", ""},
      {"POSIX", "", "", ""},
      {"", "", "", ""},
  };
  for (const auto& [name, language, script, region] : cases) {
    SCOPED_TRACE(name);
    const LocaleParts parts = ParseLocaleName(name);
    EXPECT_EQ(parts.Language, language);
    EXPECT_EQ(parts.Script, script);
    EXPECT_EQ(parts.Region, region);
  }
}

// An LC_ALL that is set but empty counts as unset, so the second row falls through to de_DE. The
// third row sets LC_COLLATE, which is not the category asked for, so LANG decides.
TEST(UserLocale, TakesLcAllThenTheCategoryThenLang) {
  const struct {
    std::map<std::string, std::string> Environment;
    const char* Expected;
  } cases[] = {
      {{{"LC_ALL", "ko_KR.UTF-8"}, {"LC_CTYPE", "de_DE"}, {"LANG", "fr_FR"}}, "ko_KR.UTF-8"},
      {{{"LC_ALL", ""}, {"LC_CTYPE", "de_DE"}, {"LANG", "fr_FR"}}, "de_DE"},
      {{{"LC_COLLATE", "de_DE"}, {"LANG", "fr_FR"}}, "fr_FR"},
      {{{"LANG", "ja_JP.UTF-8"}}, "ja_JP.UTF-8"},
      {{}, "C"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Expected);
    const auto& environment = testCase.Environment;
    // Answers as getenv does, with nullptr for a missing variable and a pointer to the text
    // otherwise; the pointer stays valid because the map belongs to the table row.
    const auto lookup = [&environment](const char* Variable) -> const char* {
      const auto found = environment.find(Variable);
      return found == environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LocaleNameFromEnvironment("LC_CTYPE", lookup), testCase.Expected);
  }
}

// Language alone is not enough: zh_CN gives 936 but zh_TW and zh-Hant give 950, and sr_RS gives
// 1251 but sr_RS@latin gives 1250. The codeset in the name has no say, so ko_KR.UTF-8 is still
// 949. Names without a language give 1252.
TEST(UserLocale, CodePageFollowsLanguageScriptAndRegion) {
  const struct {
    const char* Name;
    int CodePage;
  } cases[] = {
      {"ko_KR.UTF-8", 949},  {"ko", 949},          {"ja_JP.UTF-8", 932},
      {"zh_CN.UTF-8", 936},  {"zh_SG", 936},       {"zh_TW.UTF-8", 950},
      {"zh_HK", 950},        {"zh-Hant", 950},     {"ru_RU.UTF-8", 1251},
      {"uk_UA", 1251},       {"bg_BG", 1251},      {"be_BY", 1251},
      {"mk_MK", 1251},       {"sr_RS", 1251},      {"sr_RS@latin", 1250},
      {"sr-Latn-RS", 1250},  {"pl_PL", 1250},      {"cs_CZ", 1250},
      {"sk_SK", 1250},       {"hu_HU", 1250},      {"sl_SI", 1250},
      {"hr_HR", 1250},       {"ro_RO", 1250},      {"el_GR", 1253},
      {"tr_TR", 1254},       {"az_AZ", 1254},      {"uz_UZ@cyrillic", 1251},
      {"he_IL", 1255},       {"ar_EG", 1256},      {"fa_IR", 1256},
      {"ur_PK", 1256},       {"lt_LT", 1257},      {"lv_LV", 1257},
      {"et_EE", 1257},       {"vi_VN", 1258},      {"th_TH", 874},
      {"en_US.UTF-8", 1252}, {"de_DE@euro", 1252}, {"C", 1252},
      {"POSIX", 1252},       {"", 1252},
  };
  for (const auto& [name, codePage] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CodePageForLocale(name), codePage);
  }
}

// A bare language gets the id of its usual region, so ko equals ko_KR. The unknown xx_YY gets
// 1033, the same as C and en_US.
TEST(UserLocale, LocaleIdsComeFromIcu) {
  const struct {
    const char* Name;
    std::uint32_t Lcid;
  } cases[] = {
      {"ko_KR.UTF-8", 1042}, {"ko", 1042},      {"en_US.UTF-8", 1033}, {"C", 1033},
      {"POSIX", 1033},       {"C.UTF-8", 1033}, {"ja_JP", 1041},       {"zh_TW", 1028},
      {"zh_CN", 2052},       {"de_DE", 1031},   {"en_GB", 2057},       {"sr_RS", 10266},
      {"sr_RS@latin", 9242}, {"uz_UZ", 1091},   {"xx_YY", 1033},
  };
  for (const auto& [name, lcid] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LcidForLocale(name), lcid);
  }
}

TEST(UserLocale, SystemIdsFollowTheEnvironment) {
  const char* saved = std::getenv("LC_ALL");
  // Copied before setenv can invalidate the pointer; afterwards saved is only compared with
  // nullptr.
  const std::string previous = saved == nullptr ? "" : saved;
  // LC_ALL outranks the other variables, so the settings of the machine running the test do not
  // matter.
  setenv("LC_ALL", "ko_KR.UTF-8", 1);
  EXPECT_EQ(SystemDefaultLcid(), 1042u);
  EXPECT_EQ(SystemDefaultLangId(), 1042u);
  // The second value must show at once, so the ids cannot be remembered from the first call.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(SystemDefaultLcid(), 1033u);
  EXPECT_EQ(SystemDefaultLangId(), 1033u);
  if (saved == nullptr) {
    unsetenv("LC_ALL");
  } else {
    setenv("LC_ALL", previous.c_str(), 1);
  }
}

}  // namespace
}  // namespace zandel::platform
