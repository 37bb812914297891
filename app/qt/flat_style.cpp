/*
 * Paints edit and combo boxes flat by replacing single steps of the underlying style, and passes
 * everything else on to it. Drawing and geometry have to agree: drawComplexControl paints the
 * arrow button where subControlRect puts it, and pixelMetric reports the same one-pixel frame that
 * DrawFlatFrame draws.
 */
#include "app/qt/flat_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace zandel::qt {

namespace {

constexpr int ArrowButtonWidth = 17;

void DrawFlatFrame(QPainter* Painter, const QRect& Rect, const QPalette& Palette, bool Enabled) {
  Painter->save();
  Painter->fillRect(Rect, Enabled ? Palette.base() : Palette.window());
  Painter->setPen(Palette.color(QPalette::WindowText));
  // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height, so
  // it is shrunk to keep the right and bottom lines inside.
  Painter->drawRect(Rect.adjusted(0, 0, -1, -1));
  Painter->restore();
}

}  // namespace

// Fusion underneath, so the look does not depend on the desktop's theme.
TFlatStyle::TFlatStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TFlatStyle::drawPrimitive(PrimitiveElement Element, const QStyleOption* Option,
                               QPainter* Painter, const QWidget* Widget) const {
  if (Element == PE_PanelLineEdit) {
    // The cast gives null for an option of another type, which then gets the plain fill.
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(Option);
    // The edit line inside a combo box has no frame of its own.
    if (frame != nullptr && frame->lineWidth > 0) {
      DrawFlatFrame(Painter, Option->rect, Option->palette, Option->state & State_Enabled);
    } else {
      Painter->fillRect(Option->rect, Option->palette.base());
    }
    return;
  }
  if (Element == PE_FrameLineEdit) {
    return;  // drawn with the panel
  }
  QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
}

void TFlatStyle::drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option,
                                    QPainter* Painter, const QWidget* Widget) const {
  const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(Option);
  if (Control != CC_ComboBox || combo == nullptr) {
    QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
    return;
  }
  const bool enabled = Option->state & State_Enabled;
  DrawFlatFrame(Painter, Option->rect, Option->palette, enabled);

  const QRect button = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, Widget);
  Painter->save();
  Painter->fillRect(button, Option->palette.button());
  Painter->setPen(Option->palette.color(QPalette::WindowText));
  // The dividing line lies one pixel left of the button, in the column that subControlRect leaves
  // free beside the edit field.
  Painter->drawLine(button.topLeft() - QPoint(1, 0), button.bottomLeft() - QPoint(1, 0));
  Painter->restore();

  // Copies only the common part of the option, so the arrow keeps the box's state and palette but
  // gets its own, smaller rectangle: a 17 by 18 button leaves 11 by 10.
  QStyleOption arrow(*Option);
  arrow.rect = button.adjusted(3, 4, -3, -4);
  QProxyStyle::drawPrimitive(PE_IndicatorArrowDown, &arrow, Painter, Widget);
}

int TFlatStyle::pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                            const QWidget* Widget) const {
  if (Metric == PM_DefaultFrameWidth || Metric == PM_ComboBoxFrameWidth) {
    return 1;
  }
  return QProxyStyle::pixelMetric(Metric, Option, Widget);
}

QRect TFlatStyle::subControlRect(ComplexControl Control, const QStyleOptionComplex* Option,
                                 SubControl Sub, const QWidget* Widget) const {
  if (Control != CC_ComboBox) {
    return QProxyStyle::subControlRect(Control, Option, Sub, Widget);
  }
  // The inset keeps the button and the edit field off the frame line. For a box 100 wide at 0,
  // inner spans columns 1 to 98, the button 82 to 98 and the edit field 2 to 80, with 81 left for
  // the dividing line.
  const QRect inner = Option->rect.adjusted(1, 1, -1, -1);
  switch (Sub) {
    case SC_ComboBoxArrow:
      // QRect's right() is the last column inside the rectangle, hence the + 1.
      return QRect(inner.right() - ArrowButtonWidth + 1, inner.top(), ArrowButtonWidth,
                   inner.height());
    case SC_ComboBoxEditField:
      return inner.adjusted(1, 0, -ArrowButtonWidth - 1, 0);
    case SC_ComboBoxFrame:
      return Option->rect;
    default:
      return QProxyStyle::subControlRect(Control, Option, Sub, Widget);
  }
}

}  // namespace zandel::qt
