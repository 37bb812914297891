/*
 * Reads and writes the group box's title, converting between ANSI and UTF-16.
 */
#include "app/qt/qt_group_box.h"

#include "app/qt/qt_text.h"

namespace zandel::qt {

std::string TQtGroupBox::Caption() const {
  return ToAnsi(FWidget->title());
}

void TQtGroupBox::SetCaption(std::string_view Value) {
  FWidget->setTitle(FromAnsi(Value));
}

}  // namespace zandel::qt
