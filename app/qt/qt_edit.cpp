#include "app/qt/qt_edit.h"

#include "app/qt/qt_text.h"

namespace zandel::qt {

std::string TQtEdit::Text() const {
  return ToAnsi(FWidget->text());
}

void TQtEdit::SetText(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
}

std::string TQtEdit::TextOriginal() const {
  return OriginalOf(FWidget->text());
}

void TQtEdit::SetTextOriginal(std::string_view Value, std::string_view Original) {
  FWidget->setText(Original.empty() ? FromAnsi(Value) : FromOriginal(Original));
}

}  // namespace zandel::qt
