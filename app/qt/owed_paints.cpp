#include "app/qt/owed_paints.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace zandel::qt {

void PaintOwedNow() {
  // Layouts first, since they may move or resize what is to be painted. An
  // update asked for during a paint comes as UpdateLater; the window's
  // UpdateRequest then paints all that is marked, each widget once.
  for (const QEvent::Type type :
       {QEvent::LayoutRequest, QEvent::UpdateLater, QEvent::UpdateRequest}) {
    QCoreApplication::sendPostedEvents(nullptr, type);
  }
  // On X11 the window's drawing is shared with the X server, which reads
  // what was just painted some time after it is handed over; before painting
  // over that again, Qt waits until the server is done (a round trip). The
  // next paint comes once the awaited program has ended, so the wait is
  // taken now, while the program runs: a paint that paints nothing.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      QBackingStore* store = window->isVisible() ? window->backingStore() : nullptr;
      // A window not yet painted has no drawing to wait for (nor a size);
      // one with see-through parts would have them cleared.
      if (store != nullptr && !store->size().isEmpty() &&
          !window->windowHandle()->format().hasAlpha()) {
        store->beginPaint(QRegion(QRect(QPoint(), store->size())));
        store->endPaint();
      }
    }
  }
}

}  // namespace zandel::qt
