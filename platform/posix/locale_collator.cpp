#include "platform/posix/locale_collator.h"

#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/codepage.h"
#include "platform/posix/user_locale.h"

namespace zandel::platform {

namespace {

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

// Drops the characters of every string in Set (contractions, prefixes,
// expansions) that a plain text could hold: one made only of printable
// ASCII. A string with any other character never occurs in a plain text, so
// its characters may stay plain (root's "l" with a middle dot keeps "l").
void DropCharactersOf(const USet* Set, std::array<bool, 256>& Plain) {
  const int32_t items = uset_getItemCount(Set);
  std::vector<UChar> text(64);
  for (int32_t i = 0; i < items; ++i) {
    UChar32 start = 0;
    UChar32 end = 0;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length =
        uset_getItem(Set, i, &start, &end, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      text.resize(static_cast<std::size_t>(length));
      status = U_ZERO_ERROR;
      length = uset_getItem(Set, i, &start, &end, text.data(), static_cast<int32_t>(text.size()),
                            &status);
    }
    if (U_FAILURE(status)) {
      Plain.fill(false);
      return;
    }
    if (length == 0) {
      // A range of single characters.
      for (UChar32 c = start; c <= end && c < 0x80; ++c) {
        Plain[static_cast<std::size_t>(c)] = false;
      }
      continue;
    }
    const auto units = std::span(text).first(static_cast<std::size_t>(length));
    if (std::all_of(units.begin(), units.end(), [](UChar C) { return C >= 0x20 && C <= 0x7E; })) {
      for (const UChar c : units) {
        Plain[c] = false;
      }
    }
  }
}

}  // namespace

LocaleCollator::LocaleCollator(const std::string& IcuLocale, UCollationStrength Strength) {
  UErrorCode status = U_ZERO_ERROR;
  FCollator = ucol_open(IcuLocale.c_str(), &status);
  if (U_FAILURE(status)) {
    FCollator = nullptr;
  } else if (Strength != UCOL_DEFAULT) {
    ucol_setStrength(FCollator, Strength);
  }
}

LocaleCollator::~LocaleCollator() {
  if (FCollator != nullptr) {
    ucol_close(FCollator);
  }
}

// A text made only of plain characters is a sequence of collation elements,
// one per character, each with a primary weight and none equal to another's
// on the levels this collator compares (checked below, character against
// character). Two such texts are then equal exactly when their characters are,
// so for them comparing bytes gives the collator's answer. This holds as long
// as no character of theirs takes part in a contraction or a prefix, none
// expands or is ignorable, variable characters are not shifted away and digits
// are not read as numbers; a collator that breaks any of these for a
// character simply loses the shortcut for it.
void LocaleCollator::FindPlainCharacters() {
  FPlainKnown = true;
  FPlain.fill(false);
  if (FCollator == nullptr) {
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  if (ucol_getAttribute(FCollator, UCOL_ALTERNATE_HANDLING, &status) != UCOL_NON_IGNORABLE ||
      ucol_getAttribute(FCollator, UCOL_NUMERIC_COLLATION, &status) != UCOL_OFF ||
      U_FAILURE(status)) {
    return;
  }
  for (unsigned c = 0x20; c <= 0x7E; ++c) {
    FPlain[c] = true;
  }

  USet* contractions = uset_openEmpty();
  USet* expansions = uset_openEmpty();
  ucol_getContractionsAndExpansions(FCollator, contractions, expansions, 1, &status);
  if (U_FAILURE(status)) {
    FPlain.fill(false);
  } else {
    DropCharactersOf(contractions, FPlain);
    DropCharactersOf(expansions, FPlain);
  }
  uset_close(contractions);
  uset_close(expansions);

  std::vector<UChar> candidates;
  for (unsigned c = 0x20; c <= 0x7E; ++c) {
    if (!FPlain[c]) {
      continue;
    }
    const auto unit = static_cast<UChar>(c);
    status = U_ZERO_ERROR;
    UCollationElements* elements = ucol_openElements(FCollator, &unit, 1, &status);
    int count = 0;
    bool primary = false;
    while (U_SUCCESS(status)) {
      const int32_t element = ucol_next(elements, &status);
      if (element == UCOL_NULLORDER) {
        break;
      }
      ++count;
      primary = ucol_primaryOrder(element) != 0;
    }
    if (elements != nullptr) {
      ucol_closeElements(elements);
    }
    if (U_FAILURE(status) || count != 1 || !primary) {
      FPlain[c] = false;
    } else {
      candidates.push_back(unit);
    }
  }
  // Characters the collator holds equal to another lose the shortcut both.
  std::array<bool, 256> distinct = FPlain;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (std::size_t k = i + 1; k < candidates.size(); ++k) {
      if (ucol_strcoll(FCollator, &candidates[i], 1, &candidates[k], 1) == UCOL_EQUAL) {
        distinct[candidates[i]] = false;
        distinct[candidates[k]] = false;
      }
    }
  }
  FPlain = distinct;
  FAllPrintable =
      std::all_of(FPlain.begin() + 0x20, FPlain.begin() + 0x7F, [](bool P) { return P; });
}

void LocaleCollator::TakePlainCharactersOf(LocaleCollator& Other) {
  FPlain = Other.Plain();
  FAllPrintable = Other.FAllPrintable;
  FPlainKnown = true;
}

bool LocaleCollator::PrintableIsPlain() {
  Plain();
  return FAllPrintable;
}

const std::array<bool, 256>& LocaleCollator::Plain() {
  if (!FPlainKnown) {
    FindPlainCharacters();
  }
  return FPlain;
}

bool LocaleCollator::IsPlainText(std::string_view Text) {
  const std::array<bool, 256>& plain = Plain();
  if (FAllPrintable) {
    return IsPrintableAscii(Text);
  }
  return std::all_of(Text.begin(), Text.end(),
                     [&plain](char C) { return plain[static_cast<unsigned char>(C)]; });
}

TextComparison LocaleCollator::Compare(std::string_view A, std::string_view B) {
  if (FCollator == nullptr) {
    return TextComparison::Failed;
  }
  // A collator reports identical input as equal at every strength.
  if (A == B) {
    return TextComparison::Equal;
  }
  if (IsPlainText(A) && IsPlainText(B)) {
    return TextComparison::NotEqual;
  }
  return CompareWithoutShortcut(A, B);
}

TextComparison LocaleCollator::CompareWithoutShortcut(std::string_view A, std::string_view B) {
  if (FCollator == nullptr) {
    return TextComparison::Failed;
  }
  try {
    Widen(A, FWideA);
    Widen(B, FWideB);
  } catch (...) {
    return TextComparison::Failed;
  }
  const UCollationResult result =
      ucol_strcoll(FCollator, FWideA.data(), static_cast<int32_t>(FWideA.size()), FWideB.data(),
                   static_cast<int32_t>(FWideB.size()));
  return result == UCOL_EQUAL ? TextComparison::Equal : TextComparison::NotEqual;
}

}  // namespace zandel::platform
