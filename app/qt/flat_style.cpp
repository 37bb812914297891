#include "app/qt/flat_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>
#include <cstdlib>

namespace zandel::qt {

namespace {

constexpr int ArrowButtonWidth = 17;

// One logical pixel's line along each side of Rect, drawn as filled bands: at
// 125, 150 or 175 % a band covers at least one whole row or column of device
// pixels however the widget's position rounds, where a pen's line can fall
// between them or under a neighbour's fill.
void DrawFlatBorder(QPainter* Painter, const QRect& Rect, const QColor& Color) {
  const auto band = [&](int Left, int Top, int Width, int Height) {
    Painter->fillRect(QRectF(Left, Top, Width, Height), Color);
  };
  band(Rect.left(), Rect.top(), Rect.width(), 1);
  band(Rect.left(), Rect.bottom(), Rect.width(), 1);
  band(Rect.left(), Rect.top(), 1, Rect.height());
  band(Rect.right(), Rect.top(), 1, Rect.height());
}

// How far apart in lightness (0 to 255) an enabled and a disabled field are
// at least: the light palette's white against its window grey is 16.
constexpr int DistinctLightness = 14;

QColor Mixed(const QColor& From, const QColor& Towards, double Share) {
  const auto mix = [Share](int A, int B) {
    return static_cast<int>(std::lround(A + (B - A) * Share));
  };
  return QColor(mix(From.red(), Towards.red()), mix(From.green(), Towards.green()),
                mix(From.blue(), Towards.blue()));
}

}  // namespace

QColor DisabledFieldColor(const QPalette& Palette) {
  const QColor enabled = Palette.color(QPalette::Active, QPalette::Base);
  const QColor window = Palette.color(QPalette::Disabled, QPalette::Window);
  const QColor text = Palette.color(QPalette::Active, QPalette::WindowText);
  // The window's colour, as a disabled box has it, unless that is too near
  // the field's (dark palettes often have them one shade apart): then
  // drawn towards the text, which every palette sets apart from the field.
  QColor disabled = window;
  for (int step = 1;
       step <= 10 && std::abs(disabled.lightness() - enabled.lightness()) < DistinctLightness;
       ++step) {
    disabled = Mixed(window, text, step * 0.05);
  }
  return disabled;
}

namespace {

void FillFlatField(QPainter* Painter, const QRect& Rect, const QPalette& Palette, bool Enabled) {
  Painter->fillRect(Rect, Enabled ? Palette.color(QPalette::Active, QPalette::Base)
                                  : DisabledFieldColor(Palette));
}

void DrawFlatFrame(QPainter* Painter, const QRect& Rect, const QPalette& Palette, bool Enabled) {
  FillFlatField(Painter, Rect, Palette, Enabled);
  DrawFlatBorder(Painter, Rect, Palette.color(QPalette::WindowText));
}

}  // namespace

// Fusion underneath, so the look does not depend on the desktop's theme.
TFlatStyle::TFlatStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TFlatStyle::drawPrimitive(PrimitiveElement Element, const QStyleOption* Option,
                               QPainter* Painter, const QWidget* Widget) const {
  if (Element == PE_PanelLineEdit) {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(Option);
    // The edit line inside a combo box has no frame of its own.
    // Its combo box has filled the field already: painting it again could
    // cover the box's border where the scaled edges round onto it.
    if (frame != nullptr && frame->lineWidth > 0) {
      DrawFlatFrame(Painter, Option->rect, Option->palette, Option->state & State_Enabled);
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
  FillFlatField(Painter, Option->rect, Option->palette, enabled);

  const QRect button = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, Widget);
  const QColor line = Option->palette.color(QPalette::WindowText);
  Painter->fillRect(button, Option->palette.button());
  Painter->fillRect(QRectF(button.left() - 1, button.top(), 1, button.height()), line);
  QStyleOption arrow(*Option);
  arrow.rect = button.adjusted(3, 4, -3, -4);
  QProxyStyle::drawPrimitive(PE_IndicatorArrowDown, &arrow, Painter, Widget);
  // Last, so that no fill inside covers it.
  DrawFlatBorder(Painter, Option->rect, line);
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
