#pragma once
// The application object and the screen's cursor over Qt's application: the
// message and error boxes, the message pass, the override cursor. GUI thread.

#include <memory>
#include <string>
#include <string_view>

#include "app/form/controls.h"

class QMessageBox;

namespace zandel::qt {

class TOwnStateEcho;

class TQtScreen : public TScreen {
 public:
  TCursor Cursor() const override { return FCursor; }
  void SetCursor(TCursor Value) override;

 private:
  TCursor FCursor = TCursor::crDefault;
};

class TQtApplication : public TApplication {
 public:
  TQtApplication();
  TQtApplication(TQtApplication&&) noexcept;
  TQtApplication& operator=(TQtApplication&&) noexcept;
  ~TQtApplication() override;

  std::string Title() const override;
  void ShowMessage(std::string_view Text) override;
  void ShowErrorBox(std::string_view Message) override;
  void ProcessMessages() override;
  // Makes the message box, and its window on the screen, ahead of its
  // showing.
  void PrepareMessage() override;

 private:
  // The message box, hidden between its showings: making one costs more
  // than showing it. A message shown while it is up gets a box of its own.
  std::unique_ptr<QMessageBox> FMessageBox;
  std::unique_ptr<TOwnStateEcho> FStateEcho;
};

}  // namespace zandel::qt
