#include "app/win32/win32_text.h"

#include "platform/codepage.h"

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

std::wstring FromUtf8(std::string_view Text) {
  return Wide(platform::ToUtf16(Text, platform::Utf8CodePage));
}

std::string ToUtf8(std::wstring_view Text) {
  return platform::FromUtf16(Utf16(Text), platform::Utf8CodePage);
}

}  // namespace zandel::win32
