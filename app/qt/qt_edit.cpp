/*
 * Hands the edit box's text through, converting between ANSI and UTF-16 each way.
 */
#include "app/qt/qt_edit.h"

#include "app/qt/qt_text.h"

namespace zandel::qt {

std::string TQtEdit::Text() const {
  return ToAnsi(FWidget->text());
}

void TQtEdit::SetText(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
}

}  // namespace zandel::qt
