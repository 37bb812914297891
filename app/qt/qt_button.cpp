/*
 * Carries the caption to and from a push button's widget, converting the text each way, and turns
 * its clicks into OnClick.
 */
#include "app/qt/qt_button.h"

#include "app/qt/qt_text.h"

namespace zandel::qt {

TQtButton::TQtButton(QPushButton* Widget) : TQtControl(Widget) {
  QObject::connect(Widget, &QPushButton::clicked, [this] { FireEvent(OnClick); });
}

std::string TQtButton::Caption() const {
  return ToAnsi(FWidget->text());
}

void TQtButton::SetCaption(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
}

}  // namespace zandel::qt
