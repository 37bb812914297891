#pragma once
// Support for tests of the real Qt window: the QApplication (offscreen unless
// a display is asked for) is made once for the test program, and a watcher
// closes every message box that opens, keeping what it showed.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace zandel::qt::testing {

struct TShownBox {
  QString ObjectName;  // "ErrorBox" or "MessageBox"
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  bool AsMarkup = false;  // whether the text was read as rich text
};

// While it lives, presses OK on each message box shortly after it opens.
class TBoxWatcher : public QObject {
 public:
  TBoxWatcher();
  std::vector<TShownBox> Boxes;

 private:
  QTimer FTimer;
};

}  // namespace zandel::qt::testing
