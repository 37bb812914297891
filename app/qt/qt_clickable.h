#pragma once
// What a push button and a check box share: the caption is the widget's text,
// and a click by the user (mouse, key or accelerator; for a check box after it
// has toggled) fires OnClick. The program's own changes click nothing.

#include <QAbstractButton>
#include <QObject>
#include <string>
#include <string_view>

#include "app/qt/qt_control.h"
#include "app/qt/qt_text.h"

namespace zandel::qt {

template <class TBase, class TWidget>
class TQtClickable : public TQtControl<TBase, TWidget> {
 public:
  explicit TQtClickable(TWidget* Widget) : TQtControl<TBase, TWidget>(Widget) {
    // clicked, unlike toggled, is the user's alone.
    QObject::connect(Widget, &QAbstractButton::clicked, [this] { FireEvent(this->OnClick); });
  }
  std::string Caption() const override { return ToAnsi(this->FWidget->text()); }
  void SetCaption(std::string_view Value) override { this->FWidget->setText(FromAnsi(Value)); }
};

}  // namespace zandel::qt
