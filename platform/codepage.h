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

// The code page a console program's own arguments arrive in: the ANSI code
// page on Windows (the C runtime's main); on POSIX the console's, in which
// the process layer hands arguments over.
int ArgumentCodePage();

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

}  // namespace zandel::platform
