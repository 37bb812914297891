#include "app/cli/cli_text.h"

#include <vector>

#include "platform/codepage.h"
#include "platform/file_replace.h"
#include "profilefile/utf8_units.h"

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
  return platform::AnsiToConsole(Ansi);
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

std::optional<std::string> ArgumentToPath(std::string_view Argument) {
  return platform::AnsiFilePath(platform::ToUtf16(Argument, platform::ArgumentCodePage()));
}

}  // namespace zandel::cli

namespace zandel::cli {

TRealText ArgumentToReal(std::string_view Argument) {
  if (std::optional<std::string> ansi = ArgumentToAnsi(Argument)) {
    return {std::move(*ansi), {}};
  }
  const std::u16string wide = platform::ToUtf16(Argument, platform::ArgumentCodePage());
  return {platform::Utf16ToAnsi(wide), EncodeUtf8Units(wide)};
}

std::string StoredToUtf8(std::string_view Ansi, std::string_view Original) {
  if (!Original.empty()) {
    if (const std::optional<std::u16string> units = DecodeUtf8Units(Original)) {
      return platform::FromUtf16(*units, platform::Utf8CodePage);
    }
  }
  return AnsiToUtf8(Ansi);
}

std::string Utf8ToConsole(std::string_view Utf8) {
  if (platform::ConsoleCodePage() == platform::Utf8CodePage) {
    return std::string(Utf8);
  }
  return platform::FromUtf16(platform::ToUtf16(Utf8, platform::Utf8CodePage),
                             platform::ConsoleCodePage());
}

std::string FillUtf8(bool KoreanUI, const TUiText& Pattern,
                     std::initializer_list<std::string_view> Values) {
  std::vector<std::u16string> values;
  values.reserve(Values.size());
  for (const std::string_view value : Values) {
    values.push_back(platform::ToUtf16(value, platform::Utf8CodePage));
  }
  return platform::FromUtf16(FillUtf16(KoreanUI, Pattern, values), platform::Utf8CodePage);
}

}  // namespace zandel::cli
