#pragma once
// A progress bar that keeps what the style drew for each position. The style
// draws a bar with gradients and lines, which takes longer than anything else
// the status panel paints, and the panel is painted while the program waits
// for another; the window's bar only ever shows a few positions, so each is
// drawn once and then copied. GUI thread only.

#include <QPixmap>
#include <QProgressBar>
#include <map>

class QPaintEvent;
class QStyle;

namespace zandel::qt {

class TCachedProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  // What the drawings depend on besides the position; a change draws anew.
  struct TLook {
    const QStyle* Style = nullptr;
    QSize Size;
    qreal PixelRatio = 1;
    qint64 Palette = 0;
    bool Enabled = true;
    int Minimum = 0;
    int Maximum = 0;
    bool operator==(const TLook&) const = default;
  };
  TLook FLook;
  std::map<int, QPixmap> FDrawn;
};

}  // namespace zandel::qt
