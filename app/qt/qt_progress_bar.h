#pragma once
// A progress bar over a QProgressBar.

#include <QProgressBar>

#include "app/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

class TQtProgressBar : public TQtControl<TProgressBar, QProgressBar> {
 public:
  using TQtControl::TQtControl;
  int Position() const override { return FWidget->value(); }
  void SetPosition(int Value) override { FWidget->setValue(Value); }
  int Min() const override { return FWidget->minimum(); }
  void SetMin(int Value) override { FWidget->setMinimum(Value); }
  int Max() const override { return FWidget->maximum(); }
  void SetMax(int Value) override { FWidget->setMaximum(Value); }
};

}  // namespace zandel::qt
