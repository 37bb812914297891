#pragma once
// A check box that keeps what the style drew for it: the style draws the box
// with gradients and lays its caption out anew each time, and the address
// check box lies under the status panel, so it is painted again whenever the
// panel goes away. It is drawn once for each look (checked or not, under the
// pointer, pressed, focused, enabled) and then copied (cached_drawing.h). GUI
// thread only.

#include <QCheckBox>

#include "app/qt/cached_drawing.h"

class QPaintEvent;

namespace zandel::qt {

class TCachedCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  // What the drawing depends on besides the size.
  struct TLook {
    TStyleLook Style;
    QString Text;
    qint64 Icon = 0;
    QSize IconSize;
    int Features = 0;
    bool operator==(const TLook&) const = default;
  };

  TCachedDrawing<TLook> FDrawing;
};

}  // namespace zandel::qt
