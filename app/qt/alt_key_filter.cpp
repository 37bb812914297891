#include "app/qt/alt_key_filter.h"

#include <QEvent>
#include <QKeyEvent>

namespace zandel::qt {

bool TAltKeyFilter::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(Event);
    // Control with Alt is how some keyboards type their third-level
    // characters; those stay.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
        !key->text().isEmpty() && key->text().at(0).isPrint()) {
      return true;
    }
  }
  return QObject::eventFilter(Watched, Event);
}

}  // namespace zandel::qt
