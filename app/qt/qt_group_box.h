#pragma once
// A group box over a QGroupBox; its caption is the box's title.

#include <QGroupBox>
#include <string>
#include <string_view>

#include "app/form/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

class TQtGroupBox : public TQtControl<TGroupBox, QGroupBox> {
 public:
  using TQtControl::TQtControl;
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
};

}  // namespace zandel::qt
