#include "app/qt/qt_label.h"

#include "app/qt/qt_text.h"

namespace zandel::qt {

std::string TQtLabel::Caption() const {
  return ToAnsi(FWidget->text());
}

void TQtLabel::SetCaption(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
  FWidget->adjustSize();
}

}  // namespace zandel::qt
