#pragma once
// The machine's 8-bit text. The core holds every text in the ANSI code page
// (949 on Korean systems); conversion to and from UTF-16 happens only at the
// platform and toolkit edges, through these functions. Thread-safe.

#include <string>
#include <string_view>

namespace zandel::platform {

inline constexpr int Utf8CodePage = 65001;

// The code page of the core's texts: the thread's ANSI code page on Windows;
// on POSIX the Windows code page that the user's locale implies.
int AnsiCodePage();

// The code page console programs print in: the OEM code page on Windows,
// UTF-8 on POSIX.
int ConsoleCodePage();

// The code page a console program's own arguments arrive in: UTF-8 on
// Windows (its wmain converts them from UTF-16); on POSIX the console's, in
// which the process layer hands arguments over.
int ArgumentCodePage();

// Whether Byte begins a two-byte character in CodePage (the East Asian code
// pages 932, 936, 949, 950 and 1361). Its second byte may be any byte from
// 0x40 on, a backslash (0x5C) among them; UTF-8 and the one-byte code pages
// have none.
constexpr bool IsLeadByte(int CodePage, char Byte) {
  const auto b = static_cast<unsigned char>(Byte);
  switch (CodePage) {
    case 932:
      return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950:
      return b >= 0x81 && b <= 0xFE;
    case 1361:
      return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    default:
      return false;
  }
}

// Characters the target code page cannot hold become its default character.
std::u16string ToUtf16(std::string_view Text, int CodePage);
std::string FromUtf16(std::u16string_view Text, int CodePage);

// Text the operating system gives or takes (its error texts, file and folder
// names): in the character set of the user's locale on POSIX (UTF-8 where the
// locale is plain ASCII), converted to and from the ANSI code page; on
// Windows the system's "A" functions already speak the ANSI code page.
std::string SystemToAnsi(std::string_view Text);
std::string AnsiToSystem(std::string_view Text);

inline std::u16string AnsiToUtf16(std::string_view Text) {
  return ToUtf16(Text, AnsiCodePage());
}
inline std::string Utf16ToAnsi(std::u16string_view Text) {
  return FromUtf16(Text, AnsiCodePage());
}

// Console programs print, and read their arguments, in ConsoleCodePage(),
// not in the ANSI code page the core holds (437 against 1252 on an English
// Windows, UTF-8 against 949 on a Korean Linux).
std::string ConsoleToAnsi(std::string_view Text);
std::string AnsiToConsole(std::string_view Text);

}  // namespace zandel::platform
