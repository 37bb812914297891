// Locale comparison on POSIX: an ICU collator for the user's collation
// locale. Collators are not thread-safe, so each thread opens its own on first
// use and keeps it, with the conversion buffers, for the thread's life: the
// profile find compares once per record.

#include "platform/collation.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <string>

#include "platform/codepage.h"
#include "platform/posix/user_locale.h"

namespace zandel::platform {

namespace {

class CachedCollator {
 public:
  explicit CachedCollator(UCollationStrength Strength) : FStrength(Strength) {}
  ~CachedCollator() {
    if (FCollator != nullptr) {
      ucol_close(FCollator);
    }
  }
  CachedCollator(const CachedCollator&) = delete;
  CachedCollator& operator=(const CachedCollator&) = delete;

  // Null when ICU cannot open a collator; then every comparison fails.
  UCollator* Get() {
    if (!FOpened) {
      FOpened = true;
      UErrorCode status = U_ZERO_ERROR;
      FCollator = ucol_open(IcuLocaleId(UserLocaleName("LC_COLLATE")).c_str(), &status);
      if (U_FAILURE(status)) {
        FCollator = nullptr;
      } else if (FStrength != UCOL_DEFAULT) {
        ucol_setStrength(FCollator, FStrength);
      }
    }
    return FCollator;
  }

 private:
  UCollationStrength FStrength;
  UCollator* FCollator = nullptr;
  bool FOpened = false;
};

bool IsAscii(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(),
                     [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

// Every code page the ANSI code page can be is an ASCII superset, so ASCII
// text widens byte by byte without a converter.
void Widen(std::string_view Text, std::u16string& Out) {
  if (IsAscii(Text)) {
    Out.resize(Text.size());
    std::transform(Text.begin(), Text.end(), Out.begin(),
                   [](char C) { return static_cast<char16_t>(static_cast<unsigned char>(C)); });
  } else {
    ConvertToUtf16(Text, AnsiCodePage(), Out);
  }
}

TextComparison Compare(CachedCollator& Collator, std::string_view A, std::string_view B) {
  UCollator* collator = Collator.Get();
  if (collator == nullptr) {
    return TextComparison::Failed;
  }
  // A collator reports identical input as equal at every strength.
  if (A == B) {
    return TextComparison::Equal;
  }
  thread_local std::u16string wideA;
  thread_local std::u16string wideB;
  try {
    Widen(A, wideA);
    Widen(B, wideB);
  } catch (...) {
    return TextComparison::Failed;
  }
  const UCollationResult result =
      ucol_strcoll(collator, wideA.data(), static_cast<int32_t>(wideA.size()), wideB.data(),
                   static_cast<int32_t>(wideB.size()));
  return result == UCOL_EQUAL ? TextComparison::Equal : TextComparison::NotEqual;
}

}  // namespace

TextComparison CompareLocaleText(std::string_view A, std::string_view B) {
  thread_local CachedCollator collator(UCOL_DEFAULT);
  return Compare(collator, A, B);
}

TextComparison CompareLocaleTextIgnoreCase(std::string_view A, std::string_view B) {
  // Secondary strength keeps letters and accents apart and drops case.
  thread_local CachedCollator collator(UCOL_SECONDARY);
  return Compare(collator, A, B);
}

}  // namespace zandel::platform
