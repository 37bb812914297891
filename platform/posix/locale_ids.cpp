// Language and locale ids on POSIX: the LCID ICU gives the user's locale
// (the one that decides the code page), so both ids agree with the ANSI code
// page as they do on Windows.

#include "platform/locale_ids.h"

#include <unicode/uloc.h>

#include "platform/posix/user_locale.h"

namespace zandel::platform {

namespace {

constexpr std::uint32_t UsEnglishLcid = 1033;

std::string JoinLocaleId(std::string_view Language, std::string_view Script,
                         std::string_view Region) {
  std::string id(Language);
  for (const std::string_view part : {Script, Region}) {
    if (!part.empty()) {
      id += '_';
      id += part;
    }
  }
  return id;
}

std::string DefaultScript(std::string_view Language) {
  if (Language == "sr") {
    return "Cyrl";
  }
  if (Language == "uz" || Language == "az" || Language == "bs") {
    return "Latn";
  }
  return {};
}

std::string LikelyRegion(const std::string& Language) {
  char likely[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_addLikelySubtags(Language.c_str(), likely, sizeof likely, &status);
  if (U_FAILURE(status)) {
    return {};
  }
  char region[ULOC_COUNTRY_CAPACITY] = {};
  uloc_getCountry(likely, region, sizeof region, &status);
  return U_FAILURE(status) ? std::string() : std::string(region);
}

}  // namespace

std::string IcuLocaleId(std::string_view LocaleName) {
  const LocaleParts parts = ParseLocaleName(LocaleName);
  if (parts.Language.empty()) {
    return "en_US";
  }
  return JoinLocaleId(parts.Language, parts.Script, parts.Region);
}

std::uint32_t LcidForLocale(std::string_view LocaleName) {
  LocaleParts parts = ParseLocaleName(LocaleName);
  if (parts.Language.empty()) {
    return UsEnglishLcid;
  }
  // Windows locales always name a country; without one ICU would give the
  // neutral language id (18 for "ko" instead of 1042).
  if (parts.Region.empty()) {
    parts.Region = LikelyRegion(parts.Language);
  }
  // ICU maps "sr_RS" to a neutral id and "uz_UZ" to Cyrillic Uzbek; name
  // the script these locales have in glibc when none is given.
  if (parts.Script.empty()) {
    parts.Script = DefaultScript(parts.Language);
  }
  std::uint32_t lcid = 0;
  if (!parts.Script.empty()) {
    lcid = uloc_getLCID(JoinLocaleId(parts.Language, parts.Script, parts.Region).c_str());
  }
  if (lcid == 0) {
    lcid = uloc_getLCID(JoinLocaleId(parts.Language, {}, parts.Region).c_str());
  }
  return lcid == 0 ? UsEnglishLcid : lcid;
}

std::uint32_t SystemDefaultLcid() {
  return LcidForLocale(UserLocaleName("LC_CTYPE"));
}

std::uint16_t SystemDefaultLangId() {
  return static_cast<std::uint16_t>(SystemDefaultLcid() & 0xFFFF);
}

}  // namespace zandel::platform
