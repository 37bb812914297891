#pragma once
// The one crossing between the window's 8-bit ANSI texts and Qt's UTF-16
// strings. Thread-safe.

#include <QString>
#include <string>
#include <string_view>

namespace zandel::qt {

QString FromAnsi(std::string_view Text);
std::string ToAnsi(const QString& Text);

}  // namespace zandel::qt
