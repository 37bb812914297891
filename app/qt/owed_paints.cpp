#include "app/qt/owed_paints.h"

#include <QCoreApplication>
#include <QEvent>

namespace zandel::qt {

void PaintOwedNow() {
  // Layouts first, since they may move or resize what is to be painted. An
  // update asked for during a paint comes as UpdateLater; the window's
  // UpdateRequest then paints all that is marked, each widget once.
  for (const QEvent::Type type :
       {QEvent::LayoutRequest, QEvent::UpdateLater, QEvent::UpdateRequest}) {
    QCoreApplication::sendPostedEvents(nullptr, type);
  }
}

}  // namespace zandel::qt
