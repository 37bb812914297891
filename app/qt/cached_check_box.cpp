#include "app/qt/cached_check_box.h"

#include <QStyleOptionButton>

namespace zandel::qt {

void TCachedCheckBox::paintEvent(QPaintEvent* /*Event*/) {
  QStyleOptionButton option;
  initStyleOption(&option);
  const TLook look{{style(), option},
                   option.text,
                   option.icon.cacheKey(),
                   option.iconSize,
                   static_cast<int>(option.features)};
  FDrawing.Paint(*this, look, [&](QPainter& Painter) {
    style()->drawControl(QStyle::CE_CheckBox, &option, &Painter, this);
  });
}

}  // namespace zandel::qt
