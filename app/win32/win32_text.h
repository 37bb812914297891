#pragma once
// The one crossing between the window's texts and Win32's UTF-16: the core's
// 8-bit ANSI texts and the design's UTF-8 texts both go through the platform
// layer's code-page conversion here, and nowhere else in this front end.
// Thread-safe.

#include <string>
#include <string_view>

namespace zandel::win32 {

std::wstring FromAnsi(std::string_view Text);
std::string ToAnsi(std::wstring_view Text);
// A text the ANSI code page cannot hold crosses as its original, UTF-8 as the
// profile file keeps it (app/form/controls.h).
std::wstring FromOriginal(std::string_view Original);
// Empty where ToAnsi holds Text unchanged.
std::string OriginalOf(std::wstring_view Text);
// The design table's texts.
std::wstring FromUtf8(std::string_view Text);
std::string ToUtf8(std::wstring_view Text);

}  // namespace zandel::win32
