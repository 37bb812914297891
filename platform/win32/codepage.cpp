// Code pages on Windows: the system's own conversions.

#include "platform/codepage.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

#include "platform/win32/system_error.h"

namespace zandel::platform {

namespace {

// The Windows calls count in int, so a longer text would be cut by the cast. The quarter leaves
// room for growth: a UTF-16 unit can take three bytes in UTF-8, and three times INT_MAX / 4 still
// fits an int.
int CheckedLength(std::size_t Length) {
  if (Length > static_cast<std::size_t>(INT_MAX / 4)) {
    throw std::length_error("Text too long to convert");
  }
  return static_cast<int>(Length);
}

void CheckCodePage(int CodePage) {
  if (IsValidCodePage(static_cast<UINT>(CodePage)) == 0) {
    throw std::invalid_argument("Code page " + std::to_string(CodePage) + " is not available");
  }
}

// Call this straight after the failed conversion, because it reads GetLastError.
[[noreturn]] void ConversionFailed(const char* Direction, int CodePage) {
  throw std::runtime_error(std::string("Cannot convert ") + Direction + " code page " +
                           std::to_string(CodePage) + ": " + WindowsErrorText(GetLastError()));
}

}  // namespace

int AnsiCodePage() {
  return static_cast<int>(GetACP());
}

int ConsoleCodePage() {
  return static_cast<int>(GetOEMCP());
}

// zandel-cli takes its arguments as UTF-16 (wmain) and hands them on in
// UTF-8, so that a character the ANSI code page lacks is refused, not
// replaced, and a path with one can still be followed.
int ArgumentCodePage() {
  return Utf8CodePage;
}

std::u16string ToUtf16(std::string_view Text, int CodePage) {
  // Checked before the empty case, so an unavailable code page throws even for empty text.
  CheckCodePage(CodePage);
  // The system call rejects a length of zero, which would look like a failed conversion.
  if (Text.empty()) {
    return {};
  }
  const int length = CheckedLength(Text.size());
  const UINT page = static_cast<UINT>(CodePage);
  // Without a buffer the call only measures. The length is passed explicitly, so the text needs no
  // terminator, embedded nulls are converted too and no terminator is counted in the result.
  const int needed = MultiByteToWideChar(page, 0, Text.data(), length, nullptr, 0);
  if (needed <= 0) {
    ConversionFailed("from", CodePage);
  }
  std::u16string result(static_cast<std::size_t>(needed), u'\0');
  // wchar_t is 16 bits wide on Windows, so needed counts the same units in both types.
  const int written = MultiByteToWideChar(page, 0, Text.data(), length,
                                          reinterpret_cast<wchar_t*>(result.data()), needed);
  if (written <= 0) {
    ConversionFailed("from", CodePage);
  }
  result.resize(static_cast<std::size_t>(written));
  return result;
}

std::string FromUtf16(std::u16string_view Text, int CodePage) {
  CheckCodePage(CodePage);
  if (Text.empty()) {
    return {};
  }
  const int length = CheckedLength(Text.size());
  const UINT page = static_cast<UINT>(CodePage);
  const auto* wide = reinterpret_cast<const wchar_t*>(Text.data());
  // No default-character arguments: the code page's own is used, and UTF-8
  // accepts none.
  const int needed = WideCharToMultiByte(page, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) {
    ConversionFailed("to", CodePage);
  }
  // One UTF-16 unit may become several bytes, so the size comes from the measuring call and not
  // from the text's length.
  std::string result(static_cast<std::size_t>(needed), '\0');
  const int written =
      WideCharToMultiByte(page, 0, wide, length, result.data(), needed, nullptr, nullptr);
  if (written <= 0) {
    ConversionFailed("to", CodePage);
  }
  result.resize(static_cast<std::size_t>(written));
  return result;
}

// Narrow system text on Windows is already in the ANSI code page, so this and its reverse just
// copy.
std::string SystemToAnsi(std::string_view Text) {
  return std::string(Text);
}

std::string AnsiToSystem(std::string_view Text) {
  return std::string(Text);
}

}  // namespace zandel::platform
