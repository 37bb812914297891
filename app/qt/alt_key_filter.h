#pragma once
// Keeps Alt with a letter out of the window's text boxes. An accelerator
// (Alt+S, or Alt+P on a label) acts before the key reaches a box; any other
// Alt+letter would be typed into it as plain text, where a Windows dialog
// types nothing. Installed on each box; lives as long as the window.

#include <QObject>

namespace zandel::qt {

class TAltKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

}  // namespace zandel::qt
