#pragma once
// What the widgets that keep the style's drawing of themselves share: the
// drawing is made once for each look, onto an image of the widget's size,
// and copied onto the widget at each paint after. The look is what the
// drawing depends on besides the size and the pixel ratio, which are
// compared here. GUI thread only.

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <optional>

namespace zandel::qt {

// What every style option says of a look, and the style that draws it.
struct TStyleLook {
  TStyleLook(const QStyle* Drawer, const QStyleOption& Option)
      : Style(Drawer),
        State(Option.state),
        Direction(Option.direction),
        Rect(Option.rect),
        Palette(Option.palette.cacheKey()),
        Metrics(Option.fontMetrics) {}
  const QStyle* Style;
  QStyle::State State;
  Qt::LayoutDirection Direction;
  QRect Rect;
  qint64 Palette;
  QFontMetrics Metrics;
  bool operator==(const TStyleLook&) const = default;
};

template <class TLook>
class TCachedDrawing {
 public:
  // Paints Widget (call it from its paintEvent) with what Draw draws for
  // Look: drawn anew, with a painter set up as one on the widget starts,
  // only when the look, size or pixel ratio changed since the last paint.
  template <class TDraw>
  void Paint(QWidget& Widget, const TLook& Look, TDraw&& Draw) {
    const qreal ratio = Widget.devicePixelRatioF();
    if (!FLook || !(*FLook == Look) || FDrawn.deviceIndependentSize() != Widget.size() ||
        FDrawn.devicePixelRatio() != ratio) {
      FDrawn = QPixmap(Widget.size() * ratio);
      FDrawn.setDevicePixelRatio(ratio);
      FDrawn.fill(Qt::transparent);
      QPainter painter(&FDrawn);
      painter.setFont(Widget.font());
      painter.setPen(Widget.palette().color(Widget.foregroundRole()));
      painter.setBackground(Widget.palette().brush(Widget.backgroundRole()));
      painter.setLayoutDirection(Widget.layoutDirection());
      // As the widgets' own paints ask for it.
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      Draw(painter);
      FLook = Look;
    }
    QPainter(&Widget).drawPixmap(0, 0, FDrawn);
  }

 private:
  std::optional<TLook> FLook;
  QPixmap FDrawn;
};

}  // namespace zandel::qt
