// Locale comparison on POSIX: an ICU collator for the user's collation
// locale. Collators are not thread-safe, so each thread opens its own on first
// use and keeps it, with its conversion buffers, for the thread's life: the
// profile find compares once per record.

#include "platform/collation.h"

#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/posix/locale_collator.h"
#include "platform/posix/user_locale.h"

namespace zandel::platform {

namespace {

std::string CollationLocale() {
  return IcuLocaleId(UserLocaleName("LC_COLLATE"));
}

// Which characters a locale compares as bytes is the same on every thread,
// and most of the cost of a thread's first comparison (ICU lists the
// locale's contractions and expansions), so each locale's is worked out once,
// by the first thread to ask; others wait for it. The collators that hold
// the answers stay until the process ends: a thread preparing one may still
// be at work when the program returns from main.
LocaleCollator& PlainCharactersOf(const std::string& Locale) {
  static auto* const lock = new std::mutex;
  static auto* const known = new std::map<std::string, std::unique_ptr<LocaleCollator>>;
  const std::lock_guard guard(*lock);
  std::unique_ptr<LocaleCollator>& collator = (*known)[Locale];
  if (!collator) {
    collator = std::make_unique<LocaleCollator>(Locale, UCOL_DEFAULT);
    collator->PrintableIsPlain();
  }
  return *collator;
}

// A thread's collator takes the shared answer when it first needs to know
// what is plain, not when it is made: a comparison of the same bytes (the
// find of the profile the window shows first) needs no answer, and the
// window must not work it out before it first appears.
struct TThreadCollator {
  std::string Locale = CollationLocale();
  LocaleCollator Collator{Locale, UCOL_DEFAULT};
  bool PlainTaken = false;
  LocaleCollator& WithPlainCharacters() {
    if (!PlainTaken) {
      Collator.TakePlainCharactersOf(PlainCharactersOf(Locale));
      PlainTaken = true;
    }
    return Collator;
  }
};

TThreadCollator& ThreadCollator() {
  thread_local TThreadCollator collator;
  return collator;
}

LocaleCollator& CaseSensitiveCollator() {
  return ThreadCollator().WithPlainCharacters();
}

}  // namespace

TextComparison CompareLocaleText(std::string_view A, std::string_view B) {
  if (A == B) {
    return ThreadCollator().Collator.Compare(A, B);
  }
  return CaseSensitiveCollator().Compare(A, B);
}

bool IsPlainLocaleText(std::string_view Text) {
  return CaseSensitiveCollator().IsPlainText(Text);
}

bool PrintableAsciiIsPlain() {
  return CaseSensitiveCollator().PrintableIsPlain();
}

void PrepareLocaleComparison() {
  static std::once_flag started;
  std::call_once(started, [] {
    // The locale is read here: the environment belongs to the caller's thread.
    try {
      std::thread([locale = CollationLocale()] { PlainCharactersOf(locale); }).detach();
    } catch (const std::system_error&) {
      // No thread to be had: the first comparison works it out.
    }
  });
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
