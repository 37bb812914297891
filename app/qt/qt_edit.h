#pragma once
// An edit box over a QLineEdit.

#include <QLineEdit>
#include <string>
#include <string_view>

#include "app/form/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

class TQtEdit : public TQtControl<TEdit, QLineEdit> {
 public:
  using TQtControl::TQtControl;
  std::string Text() const override;
  void SetText(std::string_view Value) override;
  std::string TextOriginal() const override;
  void SetTextOriginal(std::string_view Value, std::string_view Original) override;
};

}  // namespace zandel::qt
