/*
 * Sets a label's text, then its size, measuring the text only when no size for it is kept in the
 * label's present font.
 */
#include "app/qt/qt_label.h"

#include <QFontMetrics>

#include "app/qt/qt_text.h"

namespace zandel::qt {

void SizeToText(QLabel& Label) {
  Label.adjustSize();
  const QFontMetrics metrics = Label.fontMetrics();
  // Counted from the label's top: an ascent of 11, an underline position of 2 and a line width of
  // 1 need 14 rows.
  const int underlineBottom = metrics.ascent() + metrics.underlinePos() + metrics.lineWidth();
  if (Label.height() < underlineBottom) {
    Label.resize(Label.width(), underlineBottom);
  }
}

std::string TQtLabel::Caption() const {
  return ToAnsi(FWidget->text());
}

void TQtLabel::SetCaption(std::string_view Value) {
  const QString text = FromAnsi(Value);
  FWidget->setText(text);
  // A few texts at most come back; any others are measured each time.
  constexpr std::size_t Kept = 16;
  // A size holds for one font only. Once 16 are kept, the next caption empties the map first, even
  // when its own size was among them.
  if (FWidget->font() != FMeasuredIn || FSizes.size() >= Kept) {
    FSizes.clear();
    FMeasuredIn = FWidget->font();
  }
  if (const auto known = FSizes.find(text); known != FSizes.end()) {
    FWidget->resize(known->second);
    return;
  }
  SizeToText(*FWidget);
  FSizes.emplace(text, FWidget->size());
}

}  // namespace zandel::qt
