#include "app/qt/cached_group_box.h"

#include <QStyleOptionGroupBox>

namespace zandel::qt {

void TCachedGroupBox::paintEvent(QPaintEvent* /*Event*/) {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const TLook look{{style(), option},
                   option.text,
                   static_cast<int>(option.textAlignment),
                   option.textColor.rgba(),
                   option.lineWidth,
                   option.midLineWidth,
                   static_cast<int>(option.features),
                   static_cast<int>(option.subControls),
                   static_cast<int>(option.activeSubControls)};
  FDrawing.Paint(*this, look, [&](QPainter& Painter) {
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &Painter, this);
  });
}

}  // namespace zandel::qt
