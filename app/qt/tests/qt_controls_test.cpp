#include "app/qt/qt_controls.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <stdexcept>

namespace zandel::qt {
namespace {

class ComboBoxTest : public ::testing::Test {
 protected:
  ComboBoxTest() {
    FBox.OnChange = [this] { ++FChanges; };
  }
  static QComboBox* Editable(QComboBox* Widget) {
    Widget->setEditable(true);
    Widget->setInsertPolicy(QComboBox::NoInsert);
    Widget->setCompleter(nullptr);
    return Widget;
  }
  QComboBox FWidget;
  TQtComboBox FBox{Editable(&FWidget)};
  int FChanges = 0;
};

TEST_F(ComboBoxTest, ListChangesByTheProgramKeepTheTextAndRunNoHandler) {
  FBox.SetText("typed");
  FBox.Items().Add("one");  // Qt alone would select it
  FBox.Items().Add("two");
  EXPECT_EQ(FBox.Text(), "typed");
  EXPECT_EQ(FBox.ItemIndex(), -1);

  FBox.SetItemIndex(1);
  EXPECT_EQ(FBox.Text(), "two");
  FBox.Items().Delete(1);  // the selected entry
  EXPECT_EQ(FBox.Text(), "two");
  EXPECT_EQ(FBox.ItemIndex(), -1);

  FBox.Items().Add("three");
  FBox.SetItemIndex(1);
  FBox.Items().Delete(0);  // before the selected one: the selection follows
  EXPECT_EQ(FBox.ItemIndex(), 0);
  EXPECT_EQ(FBox.Text(), "three");

  FBox.Items().Clear();
  EXPECT_EQ(FBox.Text(), "three");
  EXPECT_EQ(FBox.Items().Count(), 0);
  FBox.SetItemIndex(0);  // out of range: none selected, text emptied
  EXPECT_EQ(FBox.Text(), "");
  EXPECT_EQ(FChanges, 0);
  EXPECT_THROW(FBox.Items().Delete(0), std::exception);
}

TEST_F(ComboBoxTest, EntriesAddedInAnUpdateArriveTogetherAndReadAtOnce) {
  FBox.SetText("kept");
  {
    const TStringsUpdate update(FBox.Items());
    for (const char* name : {"a", "b", "c"}) {
      FBox.Items().Add(name);
    }
    EXPECT_EQ(FBox.Items().Count(), 3);
    EXPECT_EQ(FBox.Items().Get(2), "c");
    FBox.Items().Add("d");
  }
  EXPECT_EQ(FWidget.count(), 4);
  EXPECT_EQ(FWidget.itemText(3), QStringLiteral("d"));
  EXPECT_EQ(FBox.Text(), "kept");
  EXPECT_EQ(FBox.ItemIndex(), -1);
  EXPECT_EQ(FChanges, 0);
}

TEST_F(ComboBoxTest, TypingAndPickingAreUserChanges) {
  FBox.Items().Add("one");
  FBox.Items().Add("two");
  FBox.SetItemIndex(0);
  QTest::keyClicks(FWidget.lineEdit(), "x");
  EXPECT_EQ(FChanges, 1);
  EXPECT_EQ(FBox.Text(), "onex");
  EXPECT_EQ(FBox.ItemIndex(), -1);  // typed over: nothing selected

  QTest::keyClick(&FWidget, Qt::Key_Down);  // the next entry, as picked from the list
  EXPECT_EQ(FBox.Text(), "two");
  EXPECT_EQ(FBox.ItemIndex(), 1);
  EXPECT_GE(FChanges, 2);
}

TEST(QtMemo, LinesFollowLineEndsAndWrapAtTheBoxWidth) {
  QPlainTextEdit widget;
  widget.setGeometry(0, 0, 425, 385);
  TQtMemo memo(&widget);
  EXPECT_EQ(memo.Lines().Count(), 1);
  EXPECT_EQ(memo.Line(0), "Memo1");

  memo.SetText("first\r\r\nsecond");
  ASSERT_EQ(memo.Lines().Count(), 3);
  EXPECT_EQ(memo.Line(1), "");
  EXPECT_EQ(memo.Line(2), "second");
  EXPECT_EQ(memo.Line(3), "");

  const std::string longLine(200, 'w');
  memo.SetText(longLine);
  ASSERT_GT(memo.Lines().Count(), 1);
  std::string joined;
  for (int i = 0; i < memo.Lines().Count(); ++i) {
    joined += memo.Line(i);
  }
  EXPECT_EQ(joined, longLine);

  memo.Clear();
  EXPECT_EQ(memo.Lines().Count(), 0);

  // The widget, unseen, is given the text when it could be seen: painted or focused.
  memo.SetText("first\r\r\nsecond");
  QPlainTextEdit direct;
  direct.setPlainText(QStringLiteral("first\r\r\nsecond"));
  QFocusEvent focus(QEvent::FocusIn);
  QCoreApplication::sendEvent(&widget, &focus);
  EXPECT_EQ(widget.toPlainText(), direct.toPlainText());
  EXPECT_EQ(memo.Line(2), "second");
}

}  // namespace
}  // namespace zandel::qt
