#include "platform/codepage.h"

#include <algorithm>

namespace zandel::platform {

namespace {

// Every code page holds the 7-bit characters as they are, so such text, most
// of what consoles print, needs no conversion.
bool IsSevenBit(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(),
                     [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

}  // namespace

std::string ConsoleToAnsi(std::string_view Text) {
  return IsSevenBit(Text) ? std::string(Text) : Utf16ToAnsi(ToUtf16(Text, ConsoleCodePage()));
}

std::string AnsiToConsole(std::string_view Text) {
  return IsSevenBit(Text) ? std::string(Text) : FromUtf16(AnsiToUtf16(Text), ConsoleCodePage());
}

}  // namespace zandel::platform
