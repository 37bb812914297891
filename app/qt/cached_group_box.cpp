#include "app/qt/cached_group_box.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace zandel::qt {

TCachedGroupBox::TLook TCachedGroupBox::LookOf(const QStyleOptionGroupBox& Option) const {
  return {style(),
          devicePixelRatioF(),
          Option.state,
          Option.direction,
          Option.rect,
          Option.palette.cacheKey(),
          Option.fontMetrics,
          Option.text,
          static_cast<int>(Option.textAlignment),
          Option.textColor.rgba(),
          Option.lineWidth,
          Option.midLineWidth,
          static_cast<int>(Option.features),
          static_cast<int>(Option.subControls),
          static_cast<int>(Option.activeSubControls)};
}

void TCachedGroupBox::paintEvent(QPaintEvent* /*Event*/) {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const TLook look = LookOf(option);
  if (FDrawn.isNull() || !(look == FLook)) {
    FDrawn = QPixmap(size() * look.PixelRatio);
    FDrawn.setDevicePixelRatio(look.PixelRatio);
    FDrawn.fill(Qt::transparent);
    // Set up as a painter on the box itself starts, with the smooth scaling
    // that the box's own paint asks for.
    QPainter painter(&FDrawn);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setLayoutDirection(layoutDirection());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    FLook = look;
  }
  QPainter(this).drawPixmap(0, 0, FDrawn);
}

}  // namespace zandel::qt
