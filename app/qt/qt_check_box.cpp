#include "app/qt/qt_check_box.h"

#include "app/qt/qt_text.h"

namespace zandel::qt {

TQtCheckBox::TQtCheckBox(QCheckBox* Widget) : TQtControl(Widget) {
  // clicked, unlike toggled, is the user's alone.
  QObject::connect(Widget, &QCheckBox::clicked, [this] { FireEvent(OnClick); });
}

std::string TQtCheckBox::Caption() const {
  return ToAnsi(FWidget->text());
}

void TQtCheckBox::SetCaption(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
}

}  // namespace zandel::qt
