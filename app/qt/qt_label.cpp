#include "app/qt/qt_label.h"

#include <QFontMetrics>

#include "app/qt/qt_text.h"

namespace zandel::qt {

void SizeToText(QLabel& Label) {
  Label.adjustSize();
  const QFontMetrics metrics = Label.fontMetrics();
  const int underlineBottom = metrics.ascent() + metrics.underlinePos() + metrics.lineWidth();
  if (Label.height() < underlineBottom) {
    Label.resize(Label.width(), underlineBottom);
  }
}

std::string TQtLabel::Caption() const {
  return ToAnsi(FWidget->text());
}

void TQtLabel::SetCaption(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
  SizeToText(*FWidget);
}

}  // namespace zandel::qt
