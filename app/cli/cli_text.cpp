/*
 * Changes code pages by way of UTF-16; conversions into ANSI are verified by a round trip, while
 * those out of ANSI are not.
 */
#include "app/cli/cli_text.h"

#include "platform/codepage.h"

namespace zandel::cli {

namespace {

std::optional<std::string> ToAnsiExactly(std::string_view Text, int CodePage) {
  const std::u16string wide = platform::ToUtf16(Text, CodePage);
  std::string ansi = platform::Utf16ToAnsi(wide);
  // A character the ANSI code page lacks is replaced during conversion, so the way back yields
  // different UTF-16 and the text is refused.
  if (platform::AnsiToUtf16(ansi) != wide) {
    return std::nullopt;
  }
  return ansi;
}

}  // namespace

std::string ToConsole(std::string_view Ansi) {
  return platform::FromUtf16(platform::AnsiToUtf16(Ansi), platform::ConsoleCodePage());
}

std::string AnsiToUtf8(std::string_view Ansi) {
  return platform::FromUtf16(platform::AnsiToUtf16(Ansi), platform::Utf8CodePage);
}

std::optional<std::string> Utf8ToAnsi(std::string_view Utf8) {
  return ToAnsiExactly(Utf8, platform::Utf8CodePage);
}

std::optional<std::string> ArgumentToAnsi(std::string_view Argument) {
  return ToAnsiExactly(Argument, platform::ArgumentCodePage());
}

}  // namespace zandel::cli
