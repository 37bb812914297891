#include "app/qt/cached_check_box.h"
#include "app/qt/cached_group_box.h"
#include "app/qt/qt_combo_box.h"
#include "app/qt/qt_memo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zandel::qt {
namespace {

class ComboBoxTest : public ::testing::Test {
 public:
  ComboBoxTest() {
    Box.OnChange = [this] { ++Changes; };
  }
  // Runs inside the initializer of Box, so the widget is already editable, without a completer or
  // automatic insertion, when the wrapper receives it.
  static QComboBox* Editable(QComboBox* Combo) {
    Combo->setEditable(true);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    Combo->setCompleter(nullptr);
    return Combo;
  }
  // Must stay declared before Box: members are built in this order and destroyed in reverse, so
  // the wrapper never outlives its widget.
  QComboBox Widget;
  TQtComboBox Box{Editable(&Widget)};
  int Changes = 0;
};

TEST_F(ComboBoxTest, ListChangesByTheProgramKeepTheTextAndRunNoHandler) {
  Box.SetText("typed");
  Box.Items().Add("one");  // Qt alone would select it
  Box.Items().Add("two");
  EXPECT_EQ(Box.Text(), "typed");
  EXPECT_EQ(Box.ItemIndex(), -1);

  Box.SetItemIndex(1);
  EXPECT_EQ(Box.Text(), "two");
  Box.Items().Delete(1);  // the selected entry
  EXPECT_EQ(Box.Text(), "two");
  EXPECT_EQ(Box.ItemIndex(), -1);

  Box.Items().Add("three");
  Box.SetItemIndex(1);
  Box.Items().Delete(0);  // before the selected one: the selection follows
  EXPECT_EQ(Box.ItemIndex(), 0);
  EXPECT_EQ(Box.Text(), "three");

  Box.Items().Clear();
  EXPECT_EQ(Box.Text(), "three");
  EXPECT_EQ(Box.Items().Count(), 0);
  Box.SetItemIndex(0);  // out of range: none selected, text emptied
  EXPECT_EQ(Box.Text(), "");
  EXPECT_EQ(Changes, 0);
  EXPECT_THROW(Box.Items().Delete(0), std::exception);
}

TEST_F(ComboBoxTest, EntriesAddedInAnUpdateArriveTogetherAndReadAtOnce) {
  Box.SetText("kept");
  {
    const TStringsUpdate update(Box.Items());
    for (const char* name : {"a", "b", "c"}) {
      Box.Items().Add(name);
    }
    EXPECT_EQ(Box.Items().Count(), 3);
    EXPECT_EQ(Box.Items().Get(2), "c");
    Box.Items().Add("d");
  }
  // Read from the widget only after the update's scope has closed; inside it, the counts are asked
  // of Items() alone.
  EXPECT_EQ(Widget.count(), 4);
  EXPECT_EQ(Widget.itemText(3), QStringLiteral("d"));
  EXPECT_EQ(Box.Text(), "kept");
  EXPECT_EQ(Box.ItemIndex(), -1);
  EXPECT_EQ(Changes, 0);
}

TEST_F(ComboBoxTest, TypingAndPickingAreUserChanges) {
  Box.Items().Add("one");
  Box.Items().Add("two");
  Box.SetItemIndex(0);
  QTest::keyClicks(Widget.lineEdit(), "x");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Box.Text(), "onex");
  EXPECT_EQ(Box.ItemIndex(), -1);  // typed over: nothing selected

  // With none selected, the arrow key picks the first entry, as from the list.
  QTest::keyClick(&Widget, Qt::Key_Down);
  EXPECT_EQ(Box.Text(), "one");
  EXPECT_EQ(Box.ItemIndex(), 0);
  EXPECT_EQ(Changes, 2);
  QTest::keyClick(&Widget, Qt::Key_Down);
  EXPECT_EQ(Box.Text(), "two");
  EXPECT_EQ(Changes, 3);
}

TEST(QtMemo, LinesFollowLineEndsAndWrapAtTheBoxWidth) {
  QPlainTextEdit widget;
  widget.setGeometry(0, 0, 425, 385);
  TQtMemo memo(&widget);
  EXPECT_EQ(memo.Lines().Count(), 1);
  EXPECT_EQ(memo.Line(0), "Memo1");

  // The first \r ends "first" and the following \r\n ends an empty line, which gives three lines:
  // "first", "" and "second".
  memo.SetText("first\r\r\nsecond");
  ASSERT_EQ(memo.Lines().Count(), 3);
  EXPECT_EQ(memo.Line(1), "");
  EXPECT_EQ(memo.Line(2), "second");
  // One past the last line reads as empty text and does not throw.
  EXPECT_EQ(memo.Line(3), "");

  // With no spaces to break at, the text must wrap inside the word, and joining the pieces must
  // give back all 200 characters.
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
  // A plain widget given the same string shows how Qt itself normalizes these line ends, so the
  // test need not spell that out.
  QPlainTextEdit direct;
  direct.setPlainText(QStringLiteral("first\r\r\nsecond"));
  QFocusEvent focus(QEvent::FocusIn);
  QCoreApplication::sendEvent(&widget, &focus);
  EXPECT_EQ(widget.toPlainText(), direct.toPlainText());
  EXPECT_EQ(memo.Line(2), "second");
}

// A widget that keeps its drawing shows what the style draws for it now: its
// first look and each change, against a widget of Qt's own that draws itself
// every time. Change makes one change to a widget; each must show anew.
template <class TCached, class TPlain>
void ExpectDrawnAsQtDraws(
    const QString& Caption,
    const std::vector<std::pair<const char*, std::function<void(TPlain&)>>>& Changes) {
  QWidget parent;
  parent.resize(300, 300);
  auto* cached = new TCached(Caption, &parent);
  auto* drawn = new TPlain(Caption, &parent);
  for (const auto& [step, change] : Changes) {
    change(*cached);
    change(*drawn);
    const QImage kept = cached->grab().toImage();
    EXPECT_EQ(kept, drawn->grab().toImage()) << step;
    // Copied from what was kept, a second paint shows the same.
    EXPECT_EQ(cached->grab().toImage(), kept) << step;
  }
}

TEST(CachedDrawing, GroupBoxShowsWhatTheStyleDrawsForEachLook) {
  ExpectDrawnAsQtDraws<TCachedGroupBox, QGroupBox>(
      QStringLiteral("Use the following IP address:"),
      {{"first look", [](QGroupBox& Box) { Box.setGeometry(10, 10, 200, 100); }},
       {"caption",
        [](QGroupBox& Box) { Box.setTitle(QStringLiteral("Use the fallowing DNS server:")); }},
       {"disabled", [](QGroupBox& Box) { Box.setEnabled(false); }},
       {"size", [](QGroupBox& Box) { Box.resize(150, 60); }}});
}

TEST(CachedDrawing, CheckBoxShowsWhatTheStyleDrawsForEachLook) {
  ExpectDrawnAsQtDraws<TCachedCheckBox, QCheckBox>(
      QStringLiteral("Obtain an IP address automatically"),
      {{"first look", [](QCheckBox& Box) { Box.setGeometry(10, 10, 233, 17); }},
       {"checked", [](QCheckBox& Box) { Box.setChecked(true); }},
       {"pressed", [](QCheckBox& Box) { Box.setDown(true); }},
       {"released", [](QCheckBox& Box) { Box.setDown(false); }},
       {"unchecked", [](QCheckBox& Box) { Box.setChecked(false); }},
       {"caption", [](QCheckBox& Box) { Box.setText(QStringLiteral("Obtain DNS automatically")); }},
       {"disabled", [](QCheckBox& Box) { Box.setEnabled(false); }},
       {"size", [](QCheckBox& Box) { Box.resize(120, 17); }}});
}

}  // namespace
}  // namespace zandel::qt
