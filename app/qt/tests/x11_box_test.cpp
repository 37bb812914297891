// The message box on a real X server (xcb on Xvfb, see CMakeLists.txt): the
// report of the window-manager state that Qt writes just before mapping the
// box is not read back, and a change another client makes once the box is up
// still reaches the box.

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/qt/qt_application.h"

namespace zandel::qt {
namespace {

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      Connection,
      xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);  // NOLINT(cppcoreguidelines-no-malloc): xcb's replies are malloc'd
  return atom;
}

// What reaches Qt of the state reports, before and after the window's map.
class TStateReports : public QAbstractNativeEventFilter {
 public:
  explicit TStateReports(xcb_atom_t State) : FState(State) {}
  int BeforeMap = 0;
  int AfterMap = 0;

  bool nativeEventFilter(const QByteArray& /*EventType*/, void* Message,
                         qintptr* /*Result*/) override {
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    const int type = event->response_type & 0x7F;
    if (type == XCB_MAP_NOTIFY) {
      FMapped = true;
    } else if (type == XCB_PROPERTY_NOTIFY) {
      xcb_property_notify_event_t notify;
      std::memcpy(&notify, event, sizeof notify);
      if (notify.atom == FState && notify.state == XCB_PROPERTY_NEW_VALUE) {
        ++(FMapped ? AfterMap : BeforeMap);
      }
    }
    return false;
  }

 private:
  xcb_atom_t FState;
  bool FMapped = false;
};

TEST(X11MessageBox, QtsOwnStateIsNotReadBackAndLaterChangesAre) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(other), 0);
  const xcb_atom_t state = Atom(other, "_NET_WM_STATE");
  const xcb_atom_t fullScreen = Atom(other, "_NET_WM_STATE_FULLSCREEN");

  // Installed before the application's own filter, which is asked first:
  // this one sees what that one lets through.
  TStateReports reports(state);
  qApp->installNativeEventFilter(&reports);
  TQtApplication application;

  bool changed = false;
  bool sawFullScreen = false;
  QElapsedTimer waited;
  waited.start();
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->windowHandle()->isExposed()) {
      return;
    }
    if (!changed) {
      // Another client (a window manager) makes the box full screen.
      xcb_change_property(other, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(box->winId()),
                          state, XCB_ATOM_ATOM, 32, 1, &fullScreen);
      xcb_flush(other);
      changed = true;
    }
    sawFullScreen = (box->windowState() & Qt::WindowFullScreen) != 0;
    if (sawFullScreen || waited.elapsed() > 5000) {
      box->button(QMessageBox::Ok)->click();
    }
  });
  watch.start();
  application.ShowMessage("Shown on X11");
  watch.stop();
  qApp->removeNativeEventFilter(&reports);
  xcb_disconnect(other);

  EXPECT_EQ(reports.BeforeMap, 0);
  EXPECT_GE(reports.AfterMap, 1);
  EXPECT_TRUE(sawFullScreen);
}

}  // namespace
}  // namespace zandel::qt
