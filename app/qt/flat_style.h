#pragma once
// The flat look of the window's edit and combo boxes: a single dark line
// around a white field instead of a sunken or rounded frame, with the combo
// box's arrow button drawn inside that line. Set on each such box; owned by
// the window, which outlives them.

#include <QProxyStyle>

namespace zandel::qt {

class TFlatStyle : public QProxyStyle {
 public:
  TFlatStyle();

  void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget = nullptr) const override;
  void drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option,
                          QPainter* Painter, const QWidget* Widget = nullptr) const override;
  int pixelMetric(PixelMetric Metric, const QStyleOption* Option = nullptr,
                  const QWidget* Widget = nullptr) const override;
  QRect subControlRect(ComplexControl Control, const QStyleOptionComplex* Option, SubControl Sub,
                       const QWidget* Widget = nullptr) const override;
};

}  // namespace zandel::qt
