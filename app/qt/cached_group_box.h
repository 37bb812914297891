#pragma once
// A group box that keeps what the style drew for it. The style draws the
// frame from an image scaled along each side and lays the caption out anew
// each time, which takes longer than the labels and boxes inside it together,
// and the box is painted again whenever the status panel over it goes away.
// What it shows changes seldom, so it is drawn once for each look and then
// copied (cached_drawing.h). GUI thread only.

#include <QGroupBox>

#include "app/qt/cached_drawing.h"

class QPaintEvent;

namespace zandel::qt {

class TCachedGroupBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  // What the drawing depends on besides the size.
  struct TLook {
    TStyleLook Style;
    QString Text;
    int TextAlignment = 0;
    QRgb TextColor = 0;
    int LineWidth = 0;
    int MidLineWidth = 0;
    int Features = 0;
    int SubControls = 0;
    int ActiveSubControls = 0;
    bool operator==(const TLook&) const = default;
  };

  TCachedDrawing<TLook> FDrawing;
};

}  // namespace zandel::qt
