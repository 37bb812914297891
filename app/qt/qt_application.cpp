#include "app/qt/qt_application.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <memory>

#include "app/form/escaped_error.h"
#include "app/qt/own_state_echo.h"
#include "app/qt/qt_text.h"
#include "platform/codepage.h"

namespace zandel::qt {

void TQtScreen::SetCursor(TCursor Value) {
  if (Value == FCursor) {
    return;
  }
  if (Value == TCursor::crHourGlass) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  FCursor = Value;
}

std::string TQtApplication::Title() const {
  return platform::Utf16ToAnsi(
      ApplicationTitleFromPath(QCoreApplication::applicationFilePath().toStdU16String()));
}

namespace {

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon Icon) {
  auto box = std::make_unique<QMessageBox>(Icon, QString(), QString(), QMessageBox::Ok);
  box->setObjectName(Icon == QMessageBox::Critical ? QStringLiteral("ErrorBox")
                                                   : QStringLiteral("MessageBox"));
  // Shown as it is: names and program output in a message are never read as
  // markup. As in the system's own message boxes the text is not for
  // selecting, which also spares laying it out through a text document.
  box->setTextFormat(Qt::PlainText);
  box->setTextInteractionFlags(Qt::NoTextInteraction);
  // Drawn without the optional glyph substitutions and kerning, as the
  // system's own message boxes draw their text; a script that needs shaping
  // is still shaped. Laying the text out twice as fast shows the box sooner.
  QFont unshaped;
  unshaped.setStyleStrategy(QFont::PreferNoShaping);
  box->setFont(unshaped);
  return box;
}

void ShowBox(QMessageBox& Box, const std::string& Title, std::string_view Text,
             TOwnStateEcho& Echo) {
  Box.setWindowTitle(FromAnsi(Title));
  Box.setText(FromAnsi(Text));
  // Showing it writes its state first; reading that back would delay its
  // first paint by a round trip to the X server.
  Box.winId();
  Echo.Expect(*Box.windowHandle());
  Box.exec();
  Echo.Forget();
}

}  // namespace

TQtApplication::TQtApplication() = default;
TQtApplication::TQtApplication(TQtApplication&&) noexcept = default;
TQtApplication& TQtApplication::operator=(TQtApplication&&) noexcept = default;
TQtApplication::~TQtApplication() = default;

void TQtApplication::PrepareMessage() {
  if (!FMessageBox) {
    FMessageBox = MakeBox(QMessageBox::NoIcon);
  }
  if (!FStateEcho) {
    FStateEcho = std::make_unique<TOwnStateEcho>();
  }
  // Its window on the screen too, not yet shown: closing the box gives that
  // window up, and making it anew was a fifth of showing the box.
  FMessageBox->winId();
}

void TQtApplication::ShowMessage(std::string_view Text) {
  PrepareMessage();
  // Up, the box is in its own event loop, from which this message came.
  if (FMessageBox->isVisible()) {
    ShowBox(*MakeBox(QMessageBox::NoIcon), Title(), Text, *FStateEcho);
    return;
  }
  ShowBox(*FMessageBox, Title(), Text, *FStateEcho);
}

void TQtApplication::ShowErrorBox(std::string_view Message) {
  if (!FStateEcho) {
    FStateEcho = std::make_unique<TOwnStateEcho>();
  }
  ShowBox(*MakeBox(QMessageBox::Critical), Title(), Message, *FStateEcho);
}

void TQtApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace zandel::qt
