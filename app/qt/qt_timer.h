#pragma once
// The window's timer over a QTimer it does not own: each timeout fires OnTimer.

#include <QTimer>

#include "app/form/controls.h"

namespace zandel::qt {

class TQtTimer : public TTimer {
 public:
  explicit TQtTimer(QTimer* Timer);
  bool Enabled() const override { return FTimer->isActive(); }
  void SetEnabled(bool Value) override;
  int Interval() const override { return FTimer->interval(); }
  void SetInterval(int Milliseconds) override { FTimer->setInterval(Milliseconds); }

 private:
  QTimer* FTimer;
};

}  // namespace zandel::qt
