#pragma once
// A label over a QLabel. The label sizes itself to its text; its left and top
// edges stay. A QLabel has no click of its own: the window turns a click on
// the widget into OnClick.

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>
#include <map>
#include <string>
#include <string_view>

#include "app/form/controls.h"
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

 private:
  // The sizes of the captions shown before, in the font they were measured
  // in: the status line shows the same few texts again and again, and
  // measuring a text is most of what setting it costs.
  QFont FMeasuredIn;
  std::map<QString, QSize> FSizes;
};

}  // namespace zandel::qt
