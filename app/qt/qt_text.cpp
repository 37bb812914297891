#include "app/qt/qt_text.h"

#include "platform/codepage.h"

namespace zandel::qt {

QString FromAnsi(std::string_view Text) {
  return QString::fromStdU16String(platform::AnsiToUtf16(Text));
}

std::string ToAnsi(const QString& Text) {
  return platform::Utf16ToAnsi(Text.toStdU16String());
}

}  // namespace zandel::qt
