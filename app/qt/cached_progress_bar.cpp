/*
 * Paints the bar from a pixmap kept for each value, and drops them all when anything else they
 * depend on changes.
 */
#include "app/qt/cached_progress_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

namespace zandel::qt {

void TCachedProgressBar::paintEvent(QPaintEvent* /*Event*/) {
  const TLook look{style(),   size(),   devicePixelRatioF(), palette().cacheKey(), isEnabled(),
                   minimum(), maximum()};
  if (!(look == FLook)) {
    FDrawn.clear();
    FLook = look;
  }
  auto [drawn, isNew] = FDrawn.try_emplace(value());
  QPixmap& pixmap = drawn->second;
  if (isNew) {
    // Sized in device pixels: a 100 by 10 bar at ratio 2 gets 200 by 20, while painting still uses
    // the bar's own coordinates.
    pixmap = QPixmap(size() * look.PixelRatio);
    pixmap.setDevicePixelRatio(look.PixelRatio);
    pixmap.fill(Qt::transparent);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    QPainter painter(&pixmap);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
  }
  QPainter(this).drawPixmap(0, 0, pixmap);
}

}  // namespace zandel::qt
