#pragma once
// A check box over a QCheckBox.

#include <QCheckBox>

#include "app/form/controls.h"
#include "app/qt/qt_clickable.h"

namespace zandel::qt {

class TQtCheckBox : public TQtClickable<TCheckBox, QCheckBox> {
 public:
  using TQtClickable::TQtClickable;
  bool Checked() const override { return FWidget->isChecked(); }
  void SetChecked(bool Value) override { FWidget->setChecked(Value); }
};

}  // namespace zandel::qt
