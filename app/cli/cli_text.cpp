#include "app/cli/cli_text.h"

#include "platform/codepage.h"

namespace zandel::cli {

namespace {

std::optional<std::string> ToAnsiExactly(std::string_view Text, int CodePage) {
  const std::u16string wide = platform::ToUtf16(Text, CodePage);
  std::string ansi = platform::Utf16ToAnsi(wide);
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

std::string Fill(bool KoreanUI, const TUiText& Pattern,
                 std::initializer_list<std::string_view> Values) {
  // Filled in UTF-16: in some code pages a trail byte can look like a brace.
  const std::u16string_view pattern = KoreanUI ? Pattern.Korean : Pattern.English;
  std::u16string filled;
  const auto* value = Values.begin();
  std::size_t from = 0;
  for (std::size_t at = pattern.find(u"{}"); at != std::u16string_view::npos;
       at = pattern.find(u"{}", from)) {
    filled += pattern.substr(from, at - from);
    if (value != Values.end()) {
      filled += platform::AnsiToUtf16(*value++);
    }
    from = at + 2;
  }
  filled += pattern.substr(from);
  return platform::Utf16ToAnsi(filled);
}

}  // namespace zandel::cli
