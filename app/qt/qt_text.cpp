#include "app/qt/qt_text.h"

#include <algorithm>
#include <optional>

#include "platform/codepage.h"
#include "profilefile/utf8_units.h"

namespace zandel::qt {

// Every ANSI code page holds the 7-bit characters as they are, so such text
// needs no code page; most of the window's text (addresses, names typed in
// Latin letters) is such text.
QString FromAnsi(std::string_view Text) {
  if (std::all_of(Text.begin(), Text.end(),
                  [](char C) { return static_cast<unsigned char>(C) < 0x80; })) {
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
  }
  return QString::fromStdU16String(platform::AnsiToUtf16(Text));
}

std::string ToAnsi(const QString& Text) {
  if (std::all_of(Text.begin(), Text.end(), [](QChar C) { return C.unicode() < 0x80; })) {
    return Text.toLatin1().toStdString();
  }
  return platform::Utf16ToAnsi(Text.toStdU16String());
}

QString FromOriginal(std::string_view Original) {
  const std::optional<std::u16string> units = DecodeUtf8Units(Original);
  return units ? QString::fromStdU16String(*units) : QString();
}

std::string OriginalOf(const QString& Text) {
  if (std::all_of(Text.begin(), Text.end(), [](QChar C) { return C.unicode() < 0x80; })) {
    return {};
  }
  const std::u16string units = Text.toStdU16String();
  if (platform::AnsiToUtf16(platform::Utf16ToAnsi(units)) == units) {
    return {};
  }
  return EncodeUtf8Units(units);
}

}  // namespace zandel::qt
