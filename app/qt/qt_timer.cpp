/*
 * Turns a QTimer's timeouts into OnTimer, and switches the timer on and off.
 */
#include "app/qt/qt_timer.h"

#include "app/qt/qt_control.h"

namespace zandel::qt {

TQtTimer::TQtTimer(QTimer* Timer) : FTimer(Timer) {
  QObject::connect(Timer, &QTimer::timeout, [this] { FireEvent(OnTimer); });
}

void TQtTimer::SetEnabled(bool Value) {
  if (Value) {
    // Starting a timer that already runs begins its interval anew.
    FTimer->start();
  } else {
    FTimer->stop();
  }
}

}  // namespace zandel::qt
