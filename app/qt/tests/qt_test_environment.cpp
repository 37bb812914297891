#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include "app/qt/tests/qt_test_support.h"

namespace zandel::qt::testing {

TBoxWatcher::TBoxWatcher() {
  FTimer.setInterval(5);
  // A modal box runs its own event loop, which still delivers this timeout while the test waits
  // for the box to close.
  QObject::connect(&FTimer, &QTimer::timeout, this, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      return;
    }
    // A missing label counts as markup, so a check for plain text cannot pass by accident.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    Boxes.push_back({box->objectName(), box->windowTitle(), box->text(), box->icon(),
                     label == nullptr || label->textFormat() != Qt::PlainText});
    box->button(QMessageBox::Ok)->click();
  });
  FTimer.start();
}

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifdef ZANDEL_TEST_SCALE_FACTOR
    // The desktop's scaling, which Qt reads when the application starts.
    qputenv("QT_SCALE_FACTOR", ZANDEL_TEST_SCALE_FACTOR);
#endif
    FApplication = new QApplication(FArgc, FArgv);
  }
  void TearDown() override {
    delete FApplication;
    FApplication = nullptr;
  }

 private:
  // QApplication keeps references to these, so they must live as long as it does.
  int FArgc = 1;
  char FName[16] = "app_qt_tests";
  char* FArgv[2] = {FName, nullptr};
  QApplication* FApplication = nullptr;
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

}  // namespace zandel::qt::testing
