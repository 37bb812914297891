// Locale comparison on POSIX: an ICU collator for the user's collation
// locale. Collators are not thread-safe, so each thread opens its own on first
// use and keeps it, with its conversion buffers, for the thread's life: the
// profile find compares once per record.

#include "platform/collation.h"

#include "platform/posix/locale_collator.h"
#include "platform/posix/user_locale.h"

namespace zandel::platform {

namespace {

std::string CollationLocale() {
  return IcuLocaleId(UserLocaleName("LC_COLLATE"));
}

LocaleCollator& CaseSensitiveCollator() {
  thread_local LocaleCollator collator(CollationLocale(), UCOL_DEFAULT);
  return collator;
}

}  // namespace

TextComparison CompareLocaleText(std::string_view A, std::string_view B) {
  return CaseSensitiveCollator().Compare(A, B);
}

bool IsPlainLocaleText(std::string_view Text) {
  return CaseSensitiveCollator().IsPlainText(Text);
}

bool PrintableAsciiIsPlain() {
  return CaseSensitiveCollator().PrintableIsPlain();
}

TextComparison CompareLocaleTextIgnoreCase(std::string_view A, std::string_view B) {
  // Secondary strength keeps letters and accents apart and drops case. With
  // case ignored no letter is plain, so field names, which are letters, go
  // to ICU without first working out what is plain.
  thread_local LocaleCollator collator(CollationLocale(), UCOL_SECONDARY);
  if (A == B) {
    return collator.Compare(A, B);
  }
  return collator.CompareWithoutShortcut(A, B);
}

}  // namespace zandel::platform
