#pragma once
// How the POSIX layer reads the user's locale and maps it onto the Windows
// notions of the ANSI code page and the LCID. Everything but UserLocaleName is
// a pure function of its arguments, so the mappings can be checked for any
// locale without installing it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zandel::platform {

// A locale name ("ko_KR.UTF-8", "sr_RS@latin", "zh-Hant-TW") split into its
// parts: Language lower case, Script title case, Region upper case; the code
// set is dropped and the glibc modifiers "latin" and "cyrillic" become
// scripts. "C" and "POSIX" have an empty Language.
struct LocaleParts {
  std::string Language;
  std::string Script;
  std::string Region;
};
LocaleParts ParseLocaleName(std::string_view LocaleName);

using EnvironmentLookup = std::function<const char*(const char*)>;

// The locale a POSIX program gets for Category ("LC_CTYPE", "LC_COLLATE"):
// LC_ALL, then the category, then LANG, the first one set and not empty;
// "C" when none is.
std::string LocaleNameFromEnvironment(const char* Category, const EnvironmentLookup& GetEnv);
// The same from the process environment.
std::string UserLocaleName(const char* Category);

// The Windows ANSI code page of a locale (949 for Korean, 1252 by default).
int CodePageForLocale(std::string_view LocaleName);

// The Windows LCID of a locale through ICU's mapping; 1033 for "C", "POSIX"
// and locales ICU has no LCID for.
std::uint32_t LcidForLocale(std::string_view LocaleName);

// An ICU locale id ("ko_KR", "sr_Latn_RS"); "en_US" for "C" and "POSIX".
std::string IcuLocaleId(std::string_view LocaleName);

// Converts into Out (resized to the result), reusing its storage: the
// comparison converts every record's text and should not allocate each time.
void ConvertToUtf16(std::string_view Text, int CodePage, std::u16string& Out);

}  // namespace zandel::platform
