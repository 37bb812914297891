#pragma once
// A progress bar over a QProgressBar.

#include <QProgressBar>

#include "app/form/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

class TQtProgressBar : public TQtControl<TProgressBar, QProgressBar> {
 public:
  using TQtControl::TQtControl;
  int Position() const override { return FWidget->value(); }
  // Qt's bar paints itself at once on every new value; here it is marked
  // for painting like any other change, and Repaint owes its paint.
  void SetPosition(int Value) override {
    FWidget->setUpdatesEnabled(false);
    FWidget->setValue(Value);
    FWidget->setUpdatesEnabled(true);
  }
  int Min() const override { return FWidget->minimum(); }
  void SetMin(int Value) override { FWidget->setMinimum(Value); }
  int Max() const override { return FWidget->maximum(); }
  void SetMax(int Value) override { FWidget->setMaximum(Value); }
};

}  // namespace zandel::qt
