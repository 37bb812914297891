#pragma once
// The application object and the screen's cursor over Qt's application: the
// message and error boxes, the message pass, the override cursor. GUI thread.

#include <string>
#include <string_view>

#include "app/controls.h"

namespace zandel::qt {

class TQtScreen : public TScreen {
 public:
  TCursor Cursor() const override { return FCursor; }
  void SetCursor(TCursor Value) override;

 private:
  TCursor FCursor = TCursor::crDefault;
};

class TQtApplication : public TApplication {
 public:
  std::string Title() const override;
  void ShowMessage(std::string_view Text) override;
  void ShowErrorBox(std::string_view Message) override;
  void ProcessMessages() override;
};

}  // namespace zandel::qt
