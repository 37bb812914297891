#pragma once
// One ICU collator for one locale, with a shortcut for the texts whose
// comparison it can prove to be a comparison of bytes. Not thread-safe: each
// thread keeps its own (collation.cpp).

#include <unicode/ucol.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/collation.h"

namespace zandel::platform {

class LocaleCollator {
 public:
  // IcuLocale as IcuLocaleId gives it; UCOL_DEFAULT keeps the locale's strength.
  LocaleCollator(const std::string& IcuLocale, UCollationStrength Strength);
  ~LocaleCollator();
  LocaleCollator(const LocaleCollator&) = delete;
  LocaleCollator& operator=(const LocaleCollator&) = delete;

  // ANSI texts; Failed when ICU could not open the collator or convert a text.
  TextComparison Compare(std::string_view A, std::string_view B);
  // The same, always asking ICU: what the shortcut has to agree with.
  TextComparison CompareWithoutShortcut(std::string_view A, std::string_view B);

  // The ASCII characters whose texts compare as their bytes do.
  bool IsPlain(unsigned char Character) { return Plain()[Character]; }
  // A text made only of them: two such texts are equal exactly when their
  // bytes are.
  bool IsPlainText(std::string_view Text);
  // Whether every printable ASCII character is plain, so that IsPlainText
  // holds exactly for texts of printable ASCII.
  bool PrintableIsPlain();
  // Takes what Other, a collator of the same locale and strength, found
  // plain, instead of asking ICU again.
  void TakePlainCharactersOf(LocaleCollator& Other);

 private:
  const std::array<bool, 256>& Plain();
  void FindPlainCharacters();

  UCollator* FCollator = nullptr;
  std::array<bool, 256> FPlain{};
  bool FPlainKnown = false;
  bool FAllPrintable = false;  // every printable ASCII character is plain
  std::u16string FWideA;
  std::u16string FWideB;
};

}  // namespace zandel::platform
