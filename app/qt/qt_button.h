#pragma once
// A push button over a QPushButton: a click, by mouse, key or accelerator,
// fires OnClick.

#include <QPushButton>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

class TQtButton : public TQtControl<TButton, QPushButton> {
 public:
  explicit TQtButton(QPushButton* Widget);
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
};

}  // namespace zandel::qt
