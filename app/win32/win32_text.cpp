#include "app/win32/win32_text.h"

#include <optional>

#include "platform/codepage.h"
#include "profilefile/utf8_units.h"

namespace zandel::win32 {

namespace {

// wchar_t is a UTF-16 code unit on Windows, so the two views share their bytes.
std::wstring Wide(const std::u16string& Text) {
  return {Text.begin(), Text.end()};
}

std::u16string_view Utf16(std::wstring_view Text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return {reinterpret_cast<const char16_t*>(Text.data()), Text.size()};
}

}  // namespace

std::wstring FromAnsi(std::string_view Text) {
  return Wide(platform::AnsiToUtf16(Text));
}

std::string ToAnsi(std::wstring_view Text) {
  return platform::Utf16ToAnsi(Utf16(Text));
}

std::wstring FromOriginal(std::string_view Original) {
  const std::optional<std::u16string> units = DecodeUtf8Units(Original);
  return units ? Wide(*units) : std::wstring();
}

std::string OriginalOf(std::wstring_view Text) {
  const std::u16string units(Utf16(Text));
  if (platform::AnsiToUtf16(platform::Utf16ToAnsi(units)) == units) {
    return {};
  }
  return EncodeUtf8Units(units);
}

std::wstring FromUtf8(std::string_view Text) {
  return Wide(platform::ToUtf16(Text, platform::Utf8CodePage));
}

std::string ToUtf8(std::wstring_view Text) {
  return platform::FromUtf16(Utf16(Text), platform::Utf8CodePage);
}

}  // namespace zandel::win32
