#pragma once
// The flat look of the window's edit and combo boxes: a single dark line
// around a white field instead of a sunken or rounded frame, with the combo
// box's arrow button drawn inside that line. Set on each such box; owned by
// the window, which outlives them.

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

namespace zandel::qt {

// The field of a disabled box: the window's colour, or one set apart from the
// enabled field's where the palette puts the two too close to tell apart.
QColor DisabledFieldColor(const QPalette& Palette);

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
