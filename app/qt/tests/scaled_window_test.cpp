// The real window at 150 % (QT_SCALE_FACTOR, set by this program's test
// environment before the application starts): a screenshot of it must show
// every border line of every flat edit and combo box, whichever way each
// box's position rounds to device pixels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>

#include "app/form/tests/fake_controls.h"
#include "app/qt/main_window.h"
#include "tests/support/scratch_folder.h"

namespace zandel::qt {
namespace {

constexpr const char* FlatBoxes[] = {"EditName",    "BoxMyNetwork", "EditAddress", "EditMask",
                                     "EditGateway", "EditDNS1",     "EditDNS2"};

bool IsLine(const QImage& Image, int X, int Y) {
  return qGray(Image.pixel(X, Y)) < 96;
}

// Whether one of the two device rows (or columns) at an edge is a line along
// the whole side, its corners left out.
bool EdgeDrawn(const QImage& Image, const QRect& Box, bool Horizontal, int First, int Inward) {
  for (const int at : {First, First + Inward}) {
    bool whole = true;
    const int from = (Horizontal ? Box.left() : Box.top()) + 2;
    const int to = (Horizontal ? Box.right() : Box.bottom()) - 2;
    for (int along = from; along <= to && whole; ++along) {
      whole = Horizontal ? IsLine(Image, along, at) : IsLine(Image, at, along);
    }
    if (whole) {
      return true;
    }
  }
  return false;
}

TEST(ScaledWindow, EveryBorderOfTheFlatBoxesIsDrawnAt150Percent) {
  zandel::testing::ScratchCurrentDirectory dir;
  TMainWindow window(zandel::testing::InertFormServices());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const qreal scale = window.devicePixelRatio();
  ASSERT_DOUBLE_EQ(scale, 1.5);
  const QImage shot = window.grab().toImage();
  ASSERT_EQ(shot.width(), static_cast<int>(std::lround(window.width() * scale)));

  bool allDrawn = true;
  for (const char* name : FlatBoxes) {
    const auto* box = window.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    const QRect logical(box->mapTo(&window, QPoint(0, 0)), box->size());
    // The device pixels whose centres lie inside the box.
    const QRect device(QPoint(static_cast<int>(std::lround(logical.left() * scale)),
                              static_cast<int>(std::lround(logical.top() * scale))),
                       QPoint(static_cast<int>(std::lround((logical.right() + 1) * scale)) - 1,
                              static_cast<int>(std::lround((logical.bottom() + 1) * scale)) - 1));
    const bool top = EdgeDrawn(shot, device, true, device.top(), 1);
    const bool bottom = EdgeDrawn(shot, device, true, device.bottom(), -1);
    const bool left = EdgeDrawn(shot, device, false, device.left(), 1);
    const bool right = EdgeDrawn(shot, device, false, device.right(), -1);
    EXPECT_TRUE(top && bottom && left && right)
        << name << " at " << device.x() << "," << device.y() << " " << device.width() << "x"
        << device.height() << ": top " << top << ", bottom " << bottom << ", left " << left
        << ", right " << right;
    allDrawn = allDrawn && top && bottom && left && right;
  }
  if (!allDrawn) {
    const std::string saved = ::testing::TempDir() + "zandel-window-150.png";
    shot.save(QString::fromStdString(saved));
    ADD_FAILURE() << "the screenshot is " << saved;
  }
}

}  // namespace
}  // namespace zandel::qt
