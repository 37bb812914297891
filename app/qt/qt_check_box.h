#pragma once
// A check box over a QCheckBox: OnClick fires after the user's click has
// toggled it, never for the program's SetChecked.

#include <QCheckBox>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

class TQtCheckBox : public TQtControl<TCheckBox, QCheckBox> {
 public:
  explicit TQtCheckBox(QCheckBox* Widget);
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
  bool Checked() const override { return FWidget->isChecked(); }
  void SetChecked(bool Value) override { FWidget->setChecked(Value); }
};

}  // namespace zandel::qt
