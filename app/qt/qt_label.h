#pragma once
// A label over a QLabel. The label sizes itself to its text; its left and top
// edges stay. A QLabel has no click of its own: the window turns a click on
// the widget into OnClick.

#include <QLabel>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

// Sizes Label to its text, tall enough to show its accelerator's underline,
// which a font may draw below its own descent (NanumGothicCoding at 13 px
// does, one pixel below a label of the font's height).
void SizeToText(QLabel& Label);

class TQtLabel : public TQtControl<TLabel, QLabel> {
 public:
  using TQtControl::TQtControl;
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
};

}  // namespace zandel::qt
