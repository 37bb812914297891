#pragma once
// A panel over a QFrame: nothing beyond what every control does.

#include <QFrame>

#include "app/form/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

class TQtPanel : public TQtControl<TPanel, QFrame> {
 public:
  using TQtControl::TQtControl;
};

}  // namespace zandel::qt
