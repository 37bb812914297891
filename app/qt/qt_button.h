#pragma once
// A push button over a QPushButton.

#include <QPushButton>

#include "app/form/controls.h"
#include "app/qt/qt_clickable.h"

namespace zandel::qt {

class TQtButton : public TQtClickable<TButton, QPushButton> {
 public:
  using TQtClickable::TQtClickable;
};

}  // namespace zandel::qt
