#include "app/qt/qt_application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include "app/escaped_error.h"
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

void ShowBox(QMessageBox::Icon Icon, const std::string& Title, std::string_view Text) {
  QMessageBox box(Icon, FromAnsi(Title), {}, QMessageBox::Ok);
  box.setObjectName(Icon == QMessageBox::Critical ? QStringLiteral("ErrorBox")
                                                  : QStringLiteral("MessageBox"));
  // Shown as it is: names and program output in a message are never read as
  // markup. As in the system's own message boxes the text is not for
  // selecting, which also spares laying it out through a text document.
  box.setTextFormat(Qt::PlainText);
  box.setTextInteractionFlags(Qt::NoTextInteraction);
  box.setText(FromAnsi(Text));
  box.exec();
}

}  // namespace

void TQtApplication::ShowMessage(std::string_view Text) {
  ShowBox(QMessageBox::NoIcon, Title(), Text);
}

void TQtApplication::ShowErrorBox(std::string_view Message) {
  ShowBox(QMessageBox::Critical, Title(), Message);
}

void TQtApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace zandel::qt
