#include "app/form/escaped_error.h"

#include <exception>

#include "app/form/controls.h"

namespace zandel {

void InvokeHandler(TApplication& Application, const std::function<void()>& Handler) {
  try {
    Handler();
  } catch (const std::exception& error) {
    Application.ShowErrorBox(WithFullStop(error.what()));
  } catch (...) {
    Application.ShowErrorBox(WithFullStop("Unknown error"));
  }
}

std::u16string ApplicationTitleFromPath(std::u16string_view ProgramPath) {
  // Both separators: a Windows path may use either.
  const auto slash = ProgramPath.find_last_of(u"/\\");
  std::u16string_view name =
      slash == std::u16string_view::npos ? ProgramPath : ProgramPath.substr(slash + 1);
  name = name.substr(0, name.find(u'.'));
  std::u16string title(name);
  for (std::size_t i = 1; i < title.size(); ++i) {
    char16_t& c = title[i];
    // ASCII and the Latin-1 capitals (U+00C0 to U+00DE, without the sign U+00D7).
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      c = static_cast<char16_t>(c + 0x20);
    }
  }
  return title;
}

}  // namespace zandel
