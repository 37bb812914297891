#pragma once
// The one crossing between the window's 8-bit ANSI texts and Qt's UTF-16
// strings. Thread-safe.

#include <QString>
#include <string>
#include <string_view>

namespace zandel::qt {

QString FromAnsi(std::string_view Text);
std::string ToAnsi(const QString& Text);
// A text the ANSI code page cannot hold crosses as its original, UTF-8 as the
// profile file keeps it (app/form/controls.h).
QString FromOriginal(std::string_view Original);
// Empty where ToAnsi holds Text unchanged.
std::string OriginalOf(const QString& Text);

}  // namespace zandel::qt
