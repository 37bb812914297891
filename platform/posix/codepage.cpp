// Code pages on POSIX: the Windows code page the user's locale implies,
// converted with ICU. Converters are stateful and not thread-safe, so each
// thread keeps its own, opened on first use.

#include "platform/codepage.h"

#include <langinfo.h>
#include <locale.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "platform/posix/system_error.h"
#include "platform/posix/user_locale.h"

namespace zandel::platform {

namespace {

const std::unordered_map<std::string_view, int>& CodePageByLanguage() {
  static const std::unordered_map<std::string_view, int> table = {
      {"ko", 949},   {"ja", 932},   {"ru", 1251},  {"uk", 1251},  {"bg", 1251}, {"be", 1251},
      {"mk", 1251},  {"kk", 1251},  {"ky", 1251},  {"tt", 1251},  {"mn", 1251}, {"ba", 1251},
      {"tg", 1251},  {"sah", 1251}, {"sr", 1251},  {"pl", 1250},  {"cs", 1250}, {"sk", 1250},
      {"hu", 1250},  {"sl", 1250},  {"hr", 1250},  {"ro", 1250},  {"sq", 1250}, {"bs", 1250},
      {"sh", 1250},  {"tk", 1250},  {"hsb", 1250}, {"dsb", 1250}, {"el", 1253}, {"tr", 1254},
      {"az", 1254},  {"uz", 1254},  {"he", 1255},  {"iw", 1255},  {"yi", 1255}, {"ar", 1256},
      {"fa", 1256},  {"ur", 1256},  {"ps", 1256},  {"ug", 1256},  {"sd", 1256}, {"ckb", 1256},
      {"prs", 1256}, {"lt", 1257},  {"lv", 1257},  {"et", 1257},  {"vi", 1258}, {"th", 874},
  };
  return table;
}

// Windows writes these languages in Latin or Cyrillic letters; the script
// decides the code page.
int CodePageForScript(std::string_view Language, std::string_view Script, int Default) {
  const bool biscriptal =
      Language == "sr" || Language == "bs" || Language == "az" || Language == "uz";
  if (!biscriptal) {
    return Default;
  }
  if (Script == "Cyrl") {
    return 1251;
  }
  if (Script == "Latn") {
    return Language == "az" || Language == "uz" ? 1254 : 1250;
  }
  return Default;
}

std::string ConverterName(int CodePage) {
  switch (CodePage) {
    case Utf8CodePage:
      return "UTF-8";
    case 932:
      return "ibm-943_P15A-2003";
    case 874:
    case 936:
    case 949:
    case 950:
      return "windows-" + std::to_string(CodePage) + "-2000";
    default:
      return "windows-" + std::to_string(CodePage);
  }
}

// Windows gives the code page's default character for what one side cannot
// hold ("?", and U+30FB for bytes code page 932 cannot read), one for each
// UTF-16 unit; ICU would give U+FFFD, U+001A or a byte sequence of its own.
// Its Unicode default character rides in the callback's context.
void ToUnicodeDefaultCharacter(const void* Context, UConverterToUnicodeArgs* Args,
                               const char* /*Units*/, int32_t /*Length*/,
                               UConverterCallbackReason Reason, UErrorCode* Status) {
  if (Reason > UCNV_IRREGULAR) {
    return;
  }
  *Status = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(Args, static_cast<const UChar*>(Context), 1, 0, Status);
}

void FromUnicodeDefaultCharacter(const void* /*Context*/, UConverterFromUnicodeArgs* Args,
                                 const UChar* /*Units*/, int32_t Length, UChar32 /*CodePoint*/,
                                 UConverterCallbackReason Reason, UErrorCode* Status) {
  if (Reason > UCNV_IRREGULAR) {
    return;
  }
  *Status = U_ZERO_ERROR;
  for (int32_t unit = 0; unit < Length && U_SUCCESS(*Status); ++unit) {
    ucnv_cbFromUWriteBytes(Args, "?", 1, 0, Status);
  }
}

constexpr UChar QuestionMark = u'?';
constexpr UChar KatakanaMiddleDot = u'\u30FB';

struct ConverterCloser {
  void operator()(UConverter* Converter) const { ucnv_close(Converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenConverter(int CodePage) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(ConverterName(CodePage).c_str(), &status));
  if (U_FAILURE(status) || !converter) {
    status = U_ZERO_ERROR;
    converter.reset(ucnv_open(("cp" + std::to_string(CodePage)).c_str(), &status));
  }
  if (U_FAILURE(status) || !converter) {
    throw std::invalid_argument("Code page " + std::to_string(CodePage) +
                                " is not available: " + IcuErrorText(status));
  }
  // No near matches (é as e): a character the code page lacks becomes its
  // default character. UTF-8 keeps ICU's U+FFFD, as Windows does.
  ucnv_setFallback(converter.get(), 0);
  if (CodePage != Utf8CodePage) {
    const UChar* unicodeDefault = CodePage == 932 ? &KatakanaMiddleDot : &QuestionMark;
    status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), ToUnicodeDefaultCharacter, unicodeDefault, nullptr,
                        nullptr, &status);
    status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), FromUnicodeDefaultCharacter, nullptr, nullptr, nullptr,
                          &status);
  }
  return converter;
}

// The character set of the user's locale, read from the locale itself rather
// than from the program's current one, so it holds before and without setlocale.
std::string SystemCharset() {
  const std::string name = UserLocaleName("LC_CTYPE");
  locale_t locale = newlocale(LC_CTYPE_MASK, name.c_str(), nullptr);
  std::string charset = locale != nullptr ? nl_langinfo_l(CODESET, locale) : "";
  if (locale != nullptr) {
    freelocale(locale);
  }
  // Plain ASCII ("C", "POSIX", a locale not installed) is a part of UTF-8,
  // and file names on such systems are UTF-8 in practice.
  if (charset.empty() || charset == "ANSI_X3.4-1968" || charset == "ASCII") {
    charset = "UTF-8";
  }
  return charset;
}

UConverter& SystemConverter() {
  thread_local ConverterPtr converter = [] {
    UErrorCode status = U_ZERO_ERROR;
    static const std::string charset = SystemCharset();
    ConverterPtr opened(ucnv_open(charset.c_str(), &status));
    if (U_FAILURE(status) || !opened) {
      status = U_ZERO_ERROR;
      opened.reset(ucnv_open("UTF-8", &status));
    }
    return opened;
  }();
  return *converter;
}

bool IsAscii(std::string_view Text) {
  for (const char c : Text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

// Printable ASCII, tab and the line ends: what every code page here reads
// and writes as the characters of the same codes (932 swaps a few other
// control codes).
template <class TChar>
bool IsPlainAscii(std::basic_string_view<TChar> Text) {
  return std::all_of(Text.begin(), Text.end(), [](TChar C) {
    return (C >= 0x20 && C < 0x7F) || C == '\t' || C == '\n' || C == '\r';
  });
}

UConverter& ConverterFor(int CodePage) {
  thread_local std::unordered_map<int, ConverterPtr> converters;
  auto found = converters.find(CodePage);
  if (found == converters.end()) {
    found = converters.emplace(CodePage, OpenConverter(CodePage)).first;
  }
  return *found->second;
}

int32_t CheckedLength(std::size_t Length) {
  if (Length > static_cast<std::size_t>(INT32_MAX / 8)) {
    throw std::length_error("Text too long to convert");
  }
  return static_cast<int32_t>(Length);
}

}  // namespace

int CodePageForLocale(std::string_view LocaleName) {
  const LocaleParts parts = ParseLocaleName(LocaleName);
  const std::string& language = parts.Language;
  if (language == "zh") {
    if (parts.Script == "Hant") {
      return 950;
    }
    if (parts.Script == "Hans") {
      return 936;
    }
    const bool traditional = parts.Region == "TW" || parts.Region == "HK" || parts.Region == "MO";
    return traditional ? 950 : 936;
  }
  const auto& table = CodePageByLanguage();
  const auto found = table.find(language);
  const int byLanguage = found == table.end() ? 1252 : found->second;
  return CodePageForScript(language, parts.Script, byLanguage);
}

void ConvertToUtf16(std::string_view Text, int CodePage, std::u16string& Out) {
  // Opened first, so that an unknown code page is refused whatever the text.
  UConverter& converter = ConverterFor(CodePage);
  // Such text needs no converter: most of what is converted (ipconfig's
  // report, names) is, and ICU takes several times longer over it.
  if (IsPlainAscii(Text)) {
    Out.assign(Text.begin(), Text.end());
    return;
  }
  const int32_t length = CheckedLength(Text.size());
  // No supported code page yields more UTF-16 units than bytes, plus room
  // for the terminator ICU writes when it can.
  Out.resize(Text.size() + 1);
  UErrorCode status = U_ZERO_ERROR;
  int32_t written = ucnv_toUChars(&converter, Out.data(), static_cast<int32_t>(Out.size()),
                                  Text.data(), length, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    Out.resize(static_cast<std::size_t>(written) + 1);
    status = U_ZERO_ERROR;
    written = ucnv_toUChars(&converter, Out.data(), static_cast<int32_t>(Out.size()), Text.data(),
                            length, &status);
  }
  if (U_FAILURE(status)) {
    throw std::runtime_error("Cannot convert from code page " + std::to_string(CodePage) + ": " +
                             IcuErrorText(status));
  }
  Out.resize(static_cast<std::size_t>(written));
}

std::string SystemToAnsi(std::string_view Text) {
  if (IsAscii(Text)) {
    return std::string(Text);
  }
  UConverter& converter = SystemConverter();
  std::u16string wide(Text.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t written = ucnv_toUChars(&converter, wide.data(), static_cast<int32_t>(wide.size()),
                                        Text.data(), CheckedLength(Text.size()), &status);
  if (U_FAILURE(status)) {
    return std::string(Text);
  }
  wide.resize(static_cast<std::size_t>(written));
  return Utf16ToAnsi(wide);
}

std::string AnsiToSystem(std::string_view Text) {
  if (IsAscii(Text)) {
    return std::string(Text);
  }
  const std::u16string wide = AnsiToUtf16(Text);
  UConverter& converter = SystemConverter();
  const auto maxCharSize = static_cast<std::size_t>(ucnv_getMaxCharSize(&converter));
  std::string result((wide.size() + 10) * maxCharSize + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t written =
      ucnv_fromUChars(&converter, result.data(), static_cast<int32_t>(result.size()), wide.data(),
                      CheckedLength(wide.size()), &status);
  if (U_FAILURE(status)) {
    return std::string(Text);
  }
  result.resize(static_cast<std::size_t>(written));
  return result;
}

int AnsiCodePage() {
  static const int codePage = CodePageForLocale(UserLocaleName("LC_CTYPE"));
  return codePage;
}

int ConsoleCodePage() {
  return Utf8CodePage;
}

int ArgumentCodePage() {
  return ConsoleCodePage();
}

std::u16string ToUtf16(std::string_view Text, int CodePage) {
  std::u16string result;
  ConvertToUtf16(Text, CodePage, result);
  return result;
}

std::string FromUtf16(std::u16string_view Text, int CodePage) {
  // Opened first, so that an unknown code page is refused whatever the text.
  UConverter& converter = ConverterFor(CodePage);
  // As in ConvertToUtf16: the boxes' texts are mostly such text.
  if (IsPlainAscii(Text)) {
    return std::string(Text.begin(), Text.end());
  }
  const int32_t length = CheckedLength(Text.size());
  // ICU's bound for the longest result, plus the terminator.
  const auto maxCharSize = static_cast<std::size_t>(ucnv_getMaxCharSize(&converter));
  std::string result((Text.size() + 10) * maxCharSize + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t written = ucnv_fromUChars(
      &converter, result.data(), static_cast<int32_t>(result.size()), Text.data(), length, &status);
  if (U_FAILURE(status)) {
    throw std::runtime_error("Cannot convert to code page " + std::to_string(CodePage) + ": " +
                             IcuErrorText(status));
  }
  result.resize(static_cast<std::size_t>(written));
  return result;
}

}  // namespace zandel::platform
