// The paints owed while a program runs, on a real X server (xcb on Xvfb, see
// CMakeLists.txt): taking the wait for the server's reading of the window's
// drawing leaves what the server shows as the window paints it, and passes
// over a window that is up but not yet painted.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "app/qt/owed_paints.h"

namespace zandel::qt {
namespace {

TEST(X11OwedPaints, TheServerShowsWhatTheWindowPaints) {
  QWidget window;
  window.resize(200, 100);
  auto* label = new QLabel(QStringLiteral("before"), &window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  QWidget unpainted;
  unpainted.resize(80, 40);
  unpainted.show();

  label->setText(QStringLiteral("after the change"));
  label->adjustSize();
  PaintOwedNow();
  // Nothing owed now: only the wait.
  PaintOwedNow();
  label->move(20, 30);
  PaintOwedNow();

  const auto shown = [&] {
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  const QImage afterOwedPaints = shown();
  // The whole window painted anew, at once, as a reference.
  window.repaint();
  EXPECT_EQ(afterOwedPaints, shown());
}

}  // namespace
}  // namespace zandel::qt
