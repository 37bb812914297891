#pragma once
// The end of what a failed command printed, cut to fit a message box: its last
// lines, long lines broken between words, a few hundred characters at most,
// so that a chatty program cannot push the box's button off the screen. Pure,
// any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace zandel {

struct TOutputTail {
  std::string Text;                   // ANSI, lines joined by "\n", no blanks at the end
  std::size_t OmittedCharacters = 0;  // characters of the output before Text
};

inline constexpr std::size_t OutputTailLines = 8;
inline constexpr std::size_t OutputTailLineWidth = 100;
inline constexpr std::size_t OutputTailCharacters = 400;

// Characters are those of the code page (the ANSI one in the window), so a
// two-byte character is never cut in half; line breaks (CR LF, CR, LF) are
// not counted.
TOutputTail OutputTail(std::string_view Text, int CodePage);

}  // namespace zandel
