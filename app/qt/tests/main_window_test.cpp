#include "app/qt/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/form/escaped_error.h"
#include "app/form/tests/fake_controls.h"
#include "app/operations/apply_sequence.h"
#include "app/operations/profile_file_load.h"
#include "app/operations/tests/korean_profile_file.h"
#include "app/qt/tests/qt_test_support.h"
#include "platform/codepage.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profiles/field_value.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"
#include "tests/support/scratch_folder.h"

namespace zandel::qt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The services hold a pointer to this fixture and write to its lists. A window is a local of its
// test, so it is gone before those lists are.
class MainWindowTest : public ::testing::Test {
 public:
  // Created and shown as the program does, then made the active window so
  // that keys reach it.
  std::unique_ptr<TMainWindow> Open(std::uint16_t LangId = 1042, std::uint32_t Lcid = 1042) {
    auto window = std::make_unique<TMainWindow>(ServicesFor(LangId, Lcid));
    window->show();
    QApplication::setActiveWindow(window.get());
    // An EXPECT, since an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }
  // No program starts and no shell opens; Started and Opened keep what was
  // asked for.
  TFormServices ServicesFor(std::uint16_t LangId, std::uint32_t Lcid) {
    TFormServices services = zandel::testing::InertFormServices();
    services.SystemDefaultLangId = [LangId] { return LangId; };
    services.SystemDefaultLcid = [Lcid] { return Lcid; };
    services.ShellOpen = [this](const std::string& Address) { Opened.push_back(Address); };
    // Copied before the member is replaced, because the new function hands the call on to the old
    // one.
    const auto notStarted = services.Commands.RunCommandLine;
    services.Commands.RunCommandLine = [this, notStarted](std::string_view CmdLine, int ShowCmd,
                                                          std::chrono::milliseconds Limit,
                                                          const platform::WhileRunning& Meanwhile) {
      // Noted before the call is handed on, so the list keeps the order in which programs were
      // asked for.
      Started.emplace_back(CmdLine);
      return notStarted(CmdLine, ShowCmd, Limit, Meanwhile);
    };
    return services;
  }
  template <class T>
  static T* Find(QWidget* Window, const char* Name) {
    T* widget = Window->findChild<T*>(QString::fromLatin1(Name));
    // A wrong name fails the test here and names the widget; the null pointer still goes back to
    // the caller.
    EXPECT_NE(widget, nullptr) << Name;
    return widget;
  }
  // Gives the text a user would read, whatever the kind of widget. A kind not handled here, such
  // as a plain panel, gives an empty string.
  static QString Text(QWidget* Window, const char* Name) {
    QWidget* w = Find<QWidget>(Window, Name);
    // Covers push buttons and check boxes alike, and leaves the accelerator's & in the text.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      return b->text();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
      return l->text();
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
      return g->title();
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      return c->currentText();
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      return e->text();
    }
    return {};
  }
  // Types at the cursor without clearing the box first: " new" typed after "home" leaves "home
  // new".
  static void Type(QWidget* Window, const char* Name, const char* Text) {
    QWidget* target = Find<QWidget>(Window, Name);
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
      // An editable combo box keeps its text in an inner line edit, so the focus and the keys go
      // there.
      target = combo->lineEdit();
    }
    target->setFocus();
    QTest::keyClicks(target, QString::fromUtf8(Text));
  }
  // An accelerator presses its button as a short animation, then clicks.
  static void PressAlt(QWidget* Window, Qt::Key Key) {
    // A test may have opened a second window since, and accelerators act in the active one.
    QApplication::setActiveWindow(Window);
    QWidget* focused = QApplication::focusWidget();
    // The key starts at the focused widget, as a user's would, so a box that swallowed it or typed
    // it would be found out. With no focus it goes to the window.
    QTest::keyClick(focused != nullptr ? focused : Window, Key, Qt::AltModifier);
    // Long enough for the animation to end and the button's handler to run before the caller looks
    // at the result.
    QTest::qWait(250);
  }
  // Opens the drop-down list and clicks its entry Index, as a user picks it.
  static void Pick(QWidget* Window, const char* Name, int Index) {
    auto* combo = Find<QComboBox>(Window, Name);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // The row has its place only once the list is open. The rectangle is in the viewport's
    // coordinates, so the click goes to the viewport and not to the view.
    const QRect row = view->visualRect(view->model()->index(Index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
  }
  static QStringList Items(QWidget* Window, const char* Name) {
    auto* combo = Find<QComboBox>(Window, Name);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
      items << combo->itemText(i);
    }
    return items;
  }

  zandel::testing::ScratchCurrentDirectory Dir;
  testing::TBoxWatcher Watcher;
  std::vector<std::string> Opened;
  std::vector<std::string> Started;
};

TEST_F(MainWindowTest, KoreanWindowAsDesigned) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Zandel ver2.4"));
  EXPECT_EQ(w->size(), QSize(424, 453));
  // Equal smallest and largest sizes mean that the window cannot be resized.
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(w->Form().KoreanUI());
  EXPECT_EQ(w->font().families().value(0), QStringLiteral("굴림체"));
  EXPECT_EQ(w->font().pixelSize(), 13);
  EXPECT_EQ(Text(w.get(), "BtnAdd"), QStringLiteral("저장(&S)"));
  EXPECT_EQ(Text(w.get(), "LblPreDNSServer"), QStringLiteral("기본 설정 DNS서버(&P)"));
  EXPECT_EQ(Text(w.get(), "ChkAutoDNS"), QStringLiteral("자동으로 DNS주소 받기(&O)"));
  EXPECT_EQ(Text(w.get(), "BoxUseIPAddress"), QStringLiteral("다음 IP주소 사용"));
  auto* status = Find<QWidget>(w.get(), "PanelStatue");
  // Hidden until the program has a status to show; SetVisible below brings it up.
  EXPECT_FALSE(status->isVisible());
  EXPECT_EQ(status->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  // Shown, it lies above the boxes it covers.
  w->Form().PanelStatue->SetVisible(true);
  QWidget* panel1 = Find<QWidget>(w.get(), "Panel1");
  // The point lies both in PanelStatue (8 to 402 across, 134 to 232 down) and in BoxUseIPAddress
  // (17 to 393, 86 to 203). childAt gives the topmost child, so this fails if showing the panel
  // does not raise it.
  EXPECT_EQ(panel1->childAt(QPoint(20, 140)), Find<QWidget>(w.get(), "PanelStatue"));
}

// The English window takes its own title, font and captions, while the DNS check box keeps its
// Korean caption and Label8 its font.
TEST_F(MainWindowTest, EnglishCaptionsKeepTheKoreanDnsCheckBoxAndLabel8sFont) {
  auto w = Open(1033, 1033);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Zandel ver 2.2"));
  EXPECT_FALSE(w->Form().KoreanUI());
  EXPECT_EQ(w->font().families().value(0), QStringLiteral("Microsoft Sans Serif"));
  EXPECT_EQ(Text(w.get(), "BtnAdd"), QStringLiteral("&Save"));
  EXPECT_EQ(Text(w.get(), "BtnDelete"), QStringLiteral("&Delete"));
  EXPECT_EQ(Text(w.get(), "LblIPAddress"), QStringLiteral("IP Address:"));
  EXPECT_EQ(Text(w.get(), "BoxDNSServer"),
            QStringLiteral("Use the fallowing DNS server addresses:"));
  EXPECT_EQ(Text(w.get(), "ChkAutoDNS"), QStringLiteral("자동으로 DNS주소 받기(&O)"));
  // Controls follow the window's font; Label8 keeps its own.
  EXPECT_EQ(Find<QWidget>(w.get(), "EditAddress")->font().families().value(0),
            QStringLiteral("Microsoft Sans Serif"));
  // SetFontName passes over a control marked with OwnFontProperty, so the window's change of font
  // must not show here.
  const QFont label8 = Find<QWidget>(w.get(), "Label8")->font();
  EXPECT_EQ(label8.pixelSize(), 11);
  EXPECT_EQ(label8.families().value(0), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(Find<QWidget>(w.get(), "Label8")->palette().color(QPalette::WindowText),
            QColor(0x80, 0x80, 0x80));
  // A label sizes itself to its new text.
  auto* gateway = Find<QLabel>(w.get(), "LblDefaultGateway");
  // Sizing to the text must leave the top left corner at its designed place. Only the width is
  // compared with the hint, since SizeToText may make a label taller to fit its underline.
  EXPECT_EQ(gateway->pos(), QPoint(23, 85));
  EXPECT_EQ(gateway->width(), gateway->sizeHint().width());
}

TEST_F(MainWindowTest, ControlsSitAtTheirDesignedPlaces) {
  auto w = Open();
  // Places are relative to the named parent. Memo1 starts at 432 in a window 424 wide, so it lies
  // out of sight to the right.
  const struct {
    const char* Name;
    const char* Parent;
    QRect Rect;  // labels: left and top only, they size themselves
  } cases[] = {
      {"BtnDelete", "FormMain", {174, 397, 102, 25}},
      {"BtnAdd", "FormMain", {67, 397, 97, 25}},
      {"BtnApply", "FormMain", {315, 397, 97, 25}},
      {"Panel1", "FormMain", {8, 13, 409, 374}},
      {"Memo1", "FormMain", {432, 24, 425, 385}},
      {"BoxDNSServer", "Panel1", {17, 239, 377, 90}},
      {"EditDNS1", "BoxDNSServer", {169, 27, 194, 19}},
      {"EditDNS2", "BoxDNSServer", {169, 55, 194, 19}},
      {"BoxUseIPAddress", "Panel1", {17, 86, 377, 118}},
      {"EditAddress", "BoxUseIPAddress", {169, 25, 194, 19}},
      {"EditMask", "BoxUseIPAddress", {169, 54, 194, 19}},
      {"EditGateway", "BoxUseIPAddress", {169, 82, 194, 19}},
      {"ChkAutoIP", "Panel1", {19, 209, 233, 17}},
      {"Panel2", "Panel1", {16, 8, 377, 66}},
      {"EditName", "Panel2", {170, 9, 195, 21}},
      {"BoxMyNetwork", "Panel2", {170, 36, 195, 21}},
      {"PanelStatue", "Panel1", {8, 134, 395, 99}},
      {"ProgressBar1", "PanelStatue", {19, 63, 360, 17}},
      {"BtnReadCurIP", "Panel1", {256, 338, 137, 25}},
      {"ChkAutoDNS", "Panel1", {19, 335, 206, 17}},
      {"Label8", "FormMain", {174, 429, 0, 0}},
      {"LblPreDNSServer", "BoxDNSServer", {23, 31, 0, 0}},
      {"LblAltDNDServer", "BoxDNSServer", {23, 59, 0, 0}},
      {"LblDefaultGateway", "BoxUseIPAddress", {23, 85, 0, 0}},
      {"LblSubnetMask", "BoxUseIPAddress", {23, 57, 0, 0}},
      {"LblIPAddress", "BoxUseIPAddress", {23, 29, 0, 0}},
      {"LblSetNetwork", "Panel2", {26, 14, 0, 0}},
      {"LblSelectNetwork", "Panel2", {12, 40, 0, 0}},
      {"LblMsg", "PanelStatue", {24, 32, 0, 0}},
  };
  for (const auto& [name, parent, rect] : cases) {
    QWidget* widget = Find<QWidget>(w.get(), name);
    // Ends the test at a missing widget, because the lines below use the pointer.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(parent)) << name;
    // A width of 0 marks a label: for Label8 only the corner (174, 429) is compared, as its size
    // follows its text and font.
    if (rect.width() == 0) {
      EXPECT_EQ(widget->pos(), rect.topLeft()) << name;
    } else {
      EXPECT_EQ(widget->geometry(), rect) << name;
    }
  }
  // Buddies carry the labels' accelerators to their boxes.
  EXPECT_EQ(Find<QLabel>(w.get(), "LblPreDNSServer")->buddy(), Find<QWidget>(w.get(), "EditDNS1"));
  // A buddy takes the focus when its label's accelerator is pressed.
  EXPECT_EQ(Find<QLabel>(w.get(), "LblDefaultGateway")->buddy(),
            Find<QWidget>(w.get(), "EditGateway"));
  auto* bar = Find<QProgressBar>(w.get(), "ProgressBar1");
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 10);
  // The memo is never painted out there; its text is present because the adapter's constructor
  // fills the widget at once.
  EXPECT_EQ(Find<QPlainTextEdit>(w.get(), "Memo1")->toPlainText(), QStringLiteral("Memo1"));
  EXPECT_EQ(Find<QWidget>(w.get(), "BtnApply")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, TabVisitsTheControlsInDesignedOrderPastTheUnseenMemo) {
  auto w = Open();
  Find<QComboBox>(w.get(), "EditName")->setFocus();
  QStringList visited;
  for (int i = 0; i < 14; ++i) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // An editable combo box's focus lies in its edit line.
    if (qobject_cast<QLineEdit*>(focused) && qobject_cast<QComboBox*>(focused->parentWidget())) {
      focused = focused->parentWidget();
    }
    visited << focused->objectName();
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  EXPECT_EQ(visited,
            (QStringList{"EditName", "BoxMyNetwork", "EditAddress", "EditMask", "EditGateway",
                         "EditDNS1", "EditDNS2", "ChkAutoIP", "BtnReadCurIP", "ChkAutoDNS",
                         "BtnAdd", "BtnDelete", "BtnApply", "EditName"}));
}

// Screen readers name each box by the label that names it, the two combo
// boxes included.
TEST_F(MainWindowTest, EveryBoxHasItsLabelsTextAsItsAccessibleName) {
  auto w = Open();
  const std::pair<const char*, QString> named[] = {
      {"EditName", QStringLiteral("네트워크 설정 선택")},
      {"BoxMyNetwork", QStringLiteral("적용할 네트워크 연결")},
      {"EditAddress", QStringLiteral("IP 주소(I)")},
      {"EditDNS1", QStringLiteral("기본 설정 DNS서버(P)")},
  };
  for (const auto& [name, label] : named) {
    QAccessibleInterface* box =
        QAccessible::queryAccessibleInterface(w->findChild<QWidget*>(QString::fromUtf8(name)));
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(box->text(QAccessible::Name), label) << name;
  }
}

TEST_F(MainWindowTest, AltSSavesIntoTheProfileFileAndAltDDeletes) {
  auto w = Open();
  Type(w.get(), "EditName", "office");
  Type(w.get(), "BoxMyNetwork", "eth0");
  Type(w.get(), "EditAddress", "10.0.0.7");
  // Alt+S presses the button captioned "저장(&S)".
  PressAlt(w.get(), Qt::Key_S);
  EXPECT_THAT(Watcher.Boxes, IsEmpty());
  EXPECT_EQ(Items(w.get(), "EditName"), QStringList{"office"});
  EXPECT_TRUE(std::filesystem::exists("ZeVA.dat"));
  // Kept to compare with the size after the deletion.
  const auto savedSize = std::filesystem::file_size("ZeVA.dat");

  // A second window reads it back and shows the first profile.
  {
    // Lives in a scope of its own, so the second window is closed before the first is used again.
    auto again = Open();
    EXPECT_EQ(Items(again.get(), "EditName"), QStringList{"office"});
    EXPECT_EQ(Text(again.get(), "EditName"), QStringLiteral("office"));
    EXPECT_EQ(Text(again.get(), "BoxMyNetwork"), QStringLiteral("eth0"));
    EXPECT_EQ(Text(again.get(), "EditAddress"), QStringLiteral("10.0.0.7"));
  }

  // Selects the stored profile, so that the deletion below has an entry of the list to act on.
  Find<QComboBox>(w.get(), "EditName")->setCurrentIndex(0);
  PressAlt(w.get(), Qt::Key_D);
  EXPECT_EQ(Items(w.get(), "EditName"), QStringList{});
  EXPECT_EQ(Text(w.get(), "EditAddress"), QString());
  // Deleting empties the list and the address box, but the name stays in the edit text.
  EXPECT_EQ(Text(w.get(), "EditName"), QStringLiteral("office"));
  // The file shrinks but is still there: file_size would throw if it had been removed.
  EXPECT_LT(std::filesystem::file_size("ZeVA.dat"), savedSize);
}

TEST_F(MainWindowTest, ProgramTextChangesDoNotRunTheChangeHandlerButTypingDoes) {
  auto w = Open();
  Type(w.get(), "EditName", "office");
  Type(w.get(), "EditAddress", "10.0.0.7");
  PressAlt(w.get(), Qt::Key_S);
  // Makes the box differ from the stored profile, so that loading the profile again can be told
  // from doing nothing.
  Find<QLineEdit>(w.get(), "EditAddress")->setText("changed");

  // The program's own change of the connection box leaves the boxes alone...
  w->Form().BoxMyNetwork->SetText("wlan0");
  EXPECT_EQ(Text(w.get(), "EditAddress"), QStringLiteral("changed"));
  // ...the user's brings the stored profile back.
  Type(w.get(), "BoxMyNetwork", "x");
  EXPECT_EQ(Text(w.get(), "EditAddress"), QStringLiteral("10.0.0.7"));
}

TEST_F(MainWindowTest, AnUnreadableProfileFileShowsOneErrorBoxAndTheWindowStillOpens) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // window reads it.
  std::ofstream("ZeVA.dat", std::ios::binary) << "not a profile file";
  auto w = Open();
  // Ends the test if there is no box, since the first one is read next.
  ASSERT_EQ(Watcher.Boxes.size(), 1u);
  const auto& box = Watcher.Boxes[0];
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_TRUE(box.Text.endsWith(u'.'));
  // The title comes from the program's path, which here is the test program's own, so it is worked
  // out and not written as a literal.
  EXPECT_EQ(box.Title, QString::fromStdU16String(ApplicationTitleFromPath(
                           QCoreApplication::applicationFilePath().toStdU16String())));
  // The error is reported without giving up the window; it opens with an empty profile list.
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Items(w.get(), "EditName"), QStringList{});
}

// A message holds names and program output, which are shown as they are,
// never read as markup.
TEST_F(MainWindowTest, MessageTextsAreShownAsPlainText) {
  auto w = Open();
  // Qt by itself takes a text with tags like these for rich text, so the box must be told to show
  // it plainly.
  const std::string text = "<b>Office</b> & <i>home</i>";
  w->Form().Application->ShowMessage(text);
  w->Form().Application->ShowErrorBox(text);
  ASSERT_EQ(Watcher.Boxes.size(), 2u);
  for (const auto& box : Watcher.Boxes) {
    EXPECT_EQ(box.Text, QString::fromStdString(text));
    EXPECT_FALSE(box.AsMarkup) << box.ObjectName.toStdString();
  }
}

// The message box is kept from one message to the next; a message shown
// while it is up gets a box of its own.
TEST_F(MainWindowTest, AMessageShownDuringAnotherHasABoxOfItsOwn) {
  auto w = Open();
  TApplication& application = *w->Form().Application;
  // Runs in the first box's event loop, as a handler would.
  QTimer::singleShot(0, [&application] { application.ShowMessage("inner"); });
  application.ShowMessage("outer");
  // Shown after both others have closed, this tells whether the kept box still serves after a
  // nested message.
  application.ShowMessage("again");
  std::vector<std::string> texts;
  for (const auto& box : Watcher.Boxes) {
    texts.push_back(box.Text.toStdString());
  }
  EXPECT_THAT(texts, ElementsAre("inner", "outer", "again"));
}

TEST_F(MainWindowTest, CheckBoxClicksAndTheCopyrightLine) {
  auto w = Open();
  // A check box answers clicks on its mark and caption, not on the blank room to their right, so
  // the point is at the left, half way down its 17 pixels, and not at the widget's middle.
  QTest::mouseClick(Find<QWidget>(w.get(), "ChkAutoIP"), Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_FALSE(Find<QWidget>(w.get(), "EditGateway")->isEnabled());
  // Automatic addressing locks the gateway box but leaves the DNS boxes open; the second check box
  // locks those.
  EXPECT_TRUE(Find<QWidget>(w.get(), "EditDNS1")->isEnabled());
  QTest::mouseClick(Find<QWidget>(w.get(), "ChkAutoDNS"), Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_FALSE(Find<QWidget>(w.get(), "EditDNS2")->isEnabled());
  QTest::mouseClick(Find<QWidget>(w.get(), "Label8"), Qt::LeftButton, {}, QPoint(4, 4));
  // Counts the openings only; the address itself is not compared.
  EXPECT_EQ(Opened.size(), 1u);
}

// A disabled box's field is told apart from an enabled one's in the light
// palette as it always was (the window's grey) and in dark palettes, where
// the window and the field colours lie one shade apart or are the same.
TEST_F(MainWindowTest, DisabledBoxesStandApartInLightAndDarkPalettes) {
  struct Case {
    const char* Name;
    QColor Window, Base, Text;
  };
  const Case cases[] = {
      {"light", QColor(0xEF, 0xEF, 0xEF), Qt::white, Qt::black},
      {"dark, one shade apart", QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A),
       QColor(0xE0, 0xE0, 0xE0)},
      {"dark, the same", QColor(0x30, 0x30, 0x30), QColor(0x30, 0x30, 0x30), Qt::white},
  };
  auto w = Open(1033, 1033);
  Find<QCheckBox>(w.get(), "ChkAutoIP")->click();
  for (const auto& [name, window, base, text] : cases) {
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    w->setPalette(palette);
    // A pixel inside each field, clear of its border and its (empty) text.
    const auto field = [&](const char* Box) {
      return Find<QWidget>(w.get(), Box)->grab().toImage().pixelColor(4, 9);
    };
    const QColor enabled = field("EditDNS1");
    const QColor disabled = field("EditAddress");
    EXPECT_EQ(enabled, base) << name;
    EXPECT_GE(std::abs(enabled.lightness() - disabled.lightness()), 14) << name;
    if (std::string_view(name) == "light") {
      EXPECT_EQ(disabled, window) << name;
    }
  }
}

// The window's first showing lists the connections (nothing starts here, so
// the list stays empty); the buttons start their programs.
TEST_F(MainWindowTest, GetCurrentSetAndApplyStartTheirPrograms) {
  auto w = Open(1033, 1033);
  // Started is not emptied between the steps, so each list below repeats what came before it.
  EXPECT_THAT(Started, ElementsAre("ipconfig"));
  QTest::mouseClick(Find<QWidget>(w.get(), "BtnReadCurIP"), Qt::LeftButton);
  EXPECT_THAT(Started, ElementsAre("ipconfig", "ipconfig /all"));

  // With this box ticked the address command asks for DHCP. No connection was chosen, so its name
  // is empty in the command expected below.
  Find<QCheckBox>(w.get(), "ChkAutoIP")->click();
  QTest::mouseClick(Find<QWidget>(w.get(), "BtnApply"), Qt::LeftButton);
  // The address command, then the read-back of what is in force.
  EXPECT_THAT(Started,
              ElementsAre("ipconfig", "ipconfig /all",
                          "netsh -c int ip set address name=\"\" source=dhcp", "ipconfig /all"));
  ASSERT_EQ(Watcher.Boxes.size(), 1u);
  // The program was not started, so applying ends in the failure message. Only its beginning is
  // compared.
  EXPECT_TRUE(Watcher.Boxes[0].Text.startsWith(QStringLiteral("The network set failed.")));
}

TEST_F(MainWindowTest, TheStatusTimerMovesTheBar) {
  auto w = Open();
  auto* bar = Find<QProgressBar>(w.get(), "ProgressBar1");
  ASSERT_EQ(bar->value(), 0);
  w->Form().TimerStatus->SetInterval(5);
  w->Form().TimerStatus->SetEnabled(true);
  // Waits at most 500 turns of 10 ms, about five seconds, and leaves as soon as the bar has moved.
  for (int i = 0; i < 500 && bar->value() == 0; ++i) {
    QTest::qWait(10);
  }
  // Each tick moves it by two, up from the bottom.
  EXPECT_EQ(bar->value(), 2);
  w->Form().TimerStatus->SetEnabled(false);
}

// Where a label may run to: the left edge of the nearest control to its right
// on its row, or its parent's inner edge.
int RoomOf(const QLabel& Label) {
  const QWidget* parent = Label.parentWidget();
  // QRect::right() is the last column inside, one less than left plus width, so 1 is added to get
  // the edge.
  int room = parent->contentsRect().right() + 1;
  for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Two controls share a row when their heights overlap at all. A label 13 high at 31 meets a
    // box 19 high at 27, as 27 < 44 and 31 < 46, but not the next box at 55.
    const bool sameRow =
        other->y() < Label.y() + Label.height() && Label.y() < other->y() + other->height();
    // A control that starts at or left of the label does not limit it.
    if (other != &Label && sameRow && other->x() > Label.x()) {
      room = std::min(room, other->x());
    }
  }
  return room;
}

TEST_F(MainWindowTest, EveryCaptionFitsItsRoomInBothLanguages) {
  // The Korean and English windows differ in both font and captions, so a caption that fits in one
  // may not fit in the other.
  for (const std::uint16_t language : {1042, 1033}) {
    auto w = Open(language, language);
    // Takes in the nested and unnamed widgets too; those that are no label, button or group box
    // have no caption to check.
    for (QWidget* widget : w->findChildren<QWidget*>()) {
      SCOPED_TRACE(::testing::Message() << language << " " << widget->objectName().toStdString());
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        // First that the label is as wide as its text needs, then that this width ends before the
        // next control.
        EXPECT_EQ(label->width(), label->sizeHint().width());
        EXPECT_LE(label->x() + label->width(), RoomOf(*label));
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // A button's width is fixed by the design, so the width it would like must not exceed it.
        EXPECT_LE(button->sizeHint().width(), button->width());
      } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        // Filled in by hand, since the group box's own method for it is protected. The style then
        // works out where the title goes from the text and the part asked for.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        EXPECT_LE(title.right() + 1, group->width());
      }
    }
  }
}

// A label's accelerator letter is underlined, as on the buttons: below the
// baseline, under that letter (which has no descender), a stroke runs across.
TEST_F(MainWindowTest, LabelsWithAnAcceleratorShowItsUnderline) {
  auto w = Open();
  const auto underlined = [&w](const char* Name, QChar Letter) {
    auto* label = Find<QLabel>(w.get(), Name);
    QString shown = label->text();
    // The & is not drawn, so leaving it in would shift the measured place of the letter.
    shown.remove(u'&');
    const QFontMetrics metrics = label->fontMetrics();
    // The accelerator stands in brackets at the caption's end, so the last match is the right one.
    // The width of the text before it gives the letter's left edge.
    const int left = metrics.horizontalAdvance(shown.left(shown.lastIndexOf(Letter)));
    const int width = metrics.horizontalAdvance(Letter);
    // The text starts at the label's top, so its baseline lies one ascent below it.
    const int baseline = metrics.ascent();
    const QImage image = label->grab().toImage();
    for (int y = baseline + 1; y < image.height(); ++y) {
      int dark = 0;
      // Only the letter's own columns are searched, which keeps the brackets, reaching below the
      // baseline beside it, out of the count.
      for (int x = left; x < left + width && x < image.width(); ++x) {
        dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
      }
      // Half the letter's width is enough, rounded down: 3 dark pixels for a letter 7 wide. This
      // leaves room for a stroke with softened ends.
      if (dark >= width / 2) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(underlined("LblPreDNSServer", u'P'));
  EXPECT_TRUE(underlined("LblDefaultGateway", u'F'));
  EXPECT_FALSE(underlined("LblAltDNDServer", u'L'));  // "(L)" is plain text
}

// Alt with a letter types nothing, as in a Windows dialog; an accelerator
// still acts from inside a box.
TEST_F(MainWindowTest, AltWithALetterThatIsNoAcceleratorTypesNothing) {
  auto w = Open();
  Type(w.get(), "EditDNS1", "9.9.9.9");
  // The focus is still in EditDNS1, so a Q let through would be added to the address.
  PressAlt(w.get(), Qt::Key_Q);
  EXPECT_EQ(Text(w.get(), "EditDNS1"), QStringLiteral("9.9.9.9"));
  Type(w.get(), "EditName", "p1");
  PressAlt(w.get(), Qt::Key_I);  // "IP 주소(I)" carries no accelerator
  EXPECT_EQ(Text(w.get(), "EditName"), QStringLiteral("p1"));
  // Pressed from inside EditName: the accelerator of LblPreDNSServer moves the focus to its buddy,
  // the first DNS box.
  PressAlt(w.get(), Qt::Key_P);
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(w.get(), "EditDNS1"));
}

TEST_F(MainWindowTest, PickingTheProfileAlreadyShownLoadsItAgain) {
  auto w = Open();
  Type(w.get(), "EditName", "office");
  Type(w.get(), "EditAddress", "10.0.0.7");
  PressAlt(w.get(), Qt::Key_S);
  // The first pick makes the entry the selected one, so the second pick below leaves the index
  // unchanged.
  Pick(w.get(), "EditName", 0);
  ASSERT_EQ(Text(w.get(), "EditName"), QStringLiteral("office"));

  Find<QLineEdit>(w.get(), "EditAddress")->setText("unsaved");
  // Qt signals no change of index when the same entry is picked again, so loading must not depend
  // on that signal.
  Pick(w.get(), "EditName", 0);
  EXPECT_EQ(Text(w.get(), "EditAddress"), QStringLiteral("10.0.0.7"));
}

// A profile file written on a Korean system: whatever this system's code page
// (the tests run under an English or a C locale, code page 1252), the window
// shows the Korean texts as they are, and saving another profile leaves the
// Korean record's bytes as they were.
TEST_F(MainWindowTest, KoreanProfilesShowAsTheyAreAndKeepTheirBytes) {
  using zandel::testing::Korean;
  const TProfileTexts office{"LAN", "office", "10.0.0.1", "255.0.0.0", "", "", ""};
  const TProfileTexts korean{
      Korean(u"로컬 영역 연결"), Korean(u"사무실"), "10.0.0.2", "255.0.0.0", "", "", ""};
  const std::string record = zandel::testing::RecordBytes(korean);
  std::ofstream("ZeVA.dat", std::ios::binary)
      << zandel::testing::SavedOnAKoreanSystem({office, korean});
  const auto stored = [] {
    std::ifstream in("ZeVA.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };

  auto w = Open();
  EXPECT_EQ(Items(w.get(), "EditName"), (QStringList{"office", QString::fromUtf8("사무실")}));
  Pick(w.get(), "EditName", 1);
  EXPECT_EQ(Text(w.get(), "BoxMyNetwork"), QString::fromUtf8("로컬 영역 연결"));
  EXPECT_EQ(Text(w.get(), "EditAddress"), QStringLiteral("10.0.0.2"));

  Pick(w.get(), "EditName", 0);
  Find<QLineEdit>(w.get(), "EditAddress")->setText("10.0.0.9");
  PressAlt(w.get(), Qt::Key_S);
  EXPECT_THAT(Watcher.Boxes, IsEmpty());
  EXPECT_NE(stored().find(record), std::string::npos);

  // The Korean profile saved with its texts as they are keeps them.
  Pick(w.get(), "EditName", 1);
  Find<QLineEdit>(w.get(), "EditAddress")->setText("10.0.0.8");
  PressAlt(w.get(), Qt::Key_S);
  EXPECT_THAT(Watcher.Boxes, IsEmpty());
  auto again = Open();
  EXPECT_EQ(Items(again.get(), "EditName"), (QStringList{"office", QString::fromUtf8("사무실")}));
  Pick(again.get(), "EditName", 1);
  EXPECT_EQ(Text(again.get(), "BoxMyNetwork"), QString::fromUtf8("로컬 영역 연결"));
  EXPECT_EQ(Text(again.get(), "EditAddress"), QStringLiteral("10.0.0.8"));
}

// Notes what the window showed at its first paint.
class TFirstPaint : public QObject {
 public:
  bool Painted = false;
  int Listed = 0;
  QString Name;
  QString Address;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && !Painted) {
      auto* window = static_cast<QWidget*>(Watched);
      Painted = true;
      auto* names = window->findChild<QComboBox*>(QStringLiteral("EditName"));
      Listed = names->count();
      Name = names->currentText();
      Address = window->findChild<QLineEdit*>(QStringLiteral("EditAddress"))->text();
    }
    return QObject::eventFilter(Watched, Event);
  }
};

// A long profile file: the window is first painted with the first profile
// shown, listed alone; every profile is listed right after that paint.
TEST_F(MainWindowTest, ALongProfileFileIsPaintedWithItsFirstProfileThenListedWhole) {
  constexpr int Count = 50000;
  {
    TMemTable table("TblVuData");
    DefineProfileFields(table.FieldDefs);
    table.OpenTable();
    for (int i = 0; i < Count; ++i) {
      table.AddRecordValues({TFieldValue("Ethernet"), TFieldValue("profile " + std::to_string(i)),
                             TFieldValue("10.0.0.7"), TFieldValue("255.255.255.0"),
                             TFieldValue("10.0.0.1"), TFieldValue("10.0.0.2"),
                             TFieldValue("8.8.8.8")});
    }
    TBinaryStreamFormat format;
    SaveTableFile(table, "ZeVA.dat", &format);
  }
  ASSERT_GE(std::filesystem::file_size("ZeVA.dat"), TProfileFileLoad::DefaultLongFileBytes);

  auto w = std::make_unique<TMainWindow>(ServicesFor(1042, 1042));
  TFirstPaint first;
  w->installEventFilter(&first);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  QTRY_VERIFY(first.Painted);
  EXPECT_EQ(first.Listed, 1);
  EXPECT_EQ(first.Name, QStringLiteral("profile 0"));
  EXPECT_EQ(first.Address, QStringLiteral("10.0.0.7"));
  auto* names = Find<QComboBox>(w.get(), "EditName");
  QTRY_COMPARE(names->count(), Count);
  EXPECT_EQ(names->currentIndex(), 0);
  EXPECT_EQ(names->itemText(Count - 1), QStringLiteral("profile 49999"));
  EXPECT_THAT(Watcher.Boxes, IsEmpty());
}

TEST_F(MainWindowTest, DropDownRowsAreThirteenPixelsAndTypingLeavesNoneHighlighted) {
  for (const std::uint16_t language : {1042, 1033}) {
    SCOPED_TRACE(language);
    auto w = Open(language, language);
    for (const char* item : {"office", "home"}) {
      // Added through the adapter as the program does, which gives "home" index 1.
      w->Form().EditName->Items().Add(item);
    }
    auto* combo = Find<QComboBox>(w.get(), "EditName");
    Pick(w.get(), "EditName", 1);
    // The text is now "home new", which matches no entry, so the earlier selection must no longer
    // count.
    Type(w.get(), "EditName", " new");
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).height(), 13);
    // Qt keeps the selected rows and the current row apart, and either may be drawn as
    // highlighted, so both must be empty.
    EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(view->currentIndex().isValid());
    combo->hidePopup();
    // The program's side must agree with the list: no entry is selected although the edit text
    // still begins with one.
    EXPECT_EQ(w->Form().EditName->ItemIndex(), -1);
    EXPECT_EQ(Text(w.get(), "EditName"), QStringLiteral("home new"));
  }
}

// Notes every paint of the status panel, its message and its bar, with what
// the message and the bar showed then.
class TPaintLog : public QObject {
 public:
  explicit TPaintLog(QWidget* Window)
      : FMessage(Window->findChild<QLabel*>(QStringLiteral("LblMsg"))),
        FBar(Window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))) {
    // The parts are watched one by one, since a paint event goes to the widget it is for and its
    // parent's filter does not see it.
    for (const char* name : {"PanelStatue", "LblMsg", "ProgressBar1"}) {
      Window->findChild<QWidget*>(QString::fromLatin1(name))->installEventFilter(this);
    }
  }
  QStringList Paints;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      // Noted before the widget handles the event, so an entry such as "ProgressBar1 text 3" holds
      // the values about to be drawn.
      Paints << Watched->objectName() + u' ' + FMessage->text() + u' ' +
                    QString::number(FBar->value());
    }
    // Passes the event on; without this the widget would not be painted.
    return QObject::eventFilter(Watched, Event);
  }

 private:
  QLabel* FMessage;
  QProgressBar* FBar;
};

// The status panel, its message and its bar are on the screen while the
// program waits for ipconfig or netsh: painted before the wait begins.
TEST_F(MainWindowTest, TheStatusPanelIsPaintedBeforeEachWait) {
  // These three are captured by reference in the runner below, so they are declared before the
  // window and outlive it.
  QStringList duringCapture;
  QStringList duringCommand;
  TPaintLog* log = nullptr;
  TFormServices services = ServicesFor(1033, 1033);
  // Each stand-in program starts, and the window does its work meanwhile,
  // before the wait for the program begins.
  services.Commands.RunCommandLine = [&](std::string_view CmdLine, int, std::chrono::milliseconds,
                                         const platform::WhileRunning& Meanwhile) {
    if (Meanwhile) {
      Meanwhile();
    }
    if (CmdLine.starts_with("ipconfig")) {
      // The window already runs ipconfig at its first showing, before there is a log; that run is
      // passed over.
      if (log != nullptr) {
        duringCapture = log->Paints;
      }
    } else if (duringCommand.isEmpty()) {
      duringCommand = log->Paints;
    }
    return zandel::testing::Exited(1, "");
  };
  // Built here and not through Open, which would put in the fixture's own runner.
  auto w = std::make_unique<TMainWindow>(services);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  TPaintLog paints(w.get());
  // Set after the window is shown, so the paints of its first showing are not in the log.
  log = &paints;

  // Builds an entry in the log's form: widget name, message text and bar value, parted by spaces.
  const auto painted = [](const char* Name, const char* Message, int Bar) {
    return QString::fromLatin1(Name) + u' ' + QString::fromLatin1(Message) + u' ' +
           QString::number(Bar);
  };
  const char* const reading = "Currently it reads a set and it is come.";
  Find<QPushButton>(w.get(), "BtnReadCurIP")->click();
  for (const char* name : {"PanelStatue", "LblMsg", "ProgressBar1"}) {
    // The message and the value 3 must be in the same entry: a paint with the new text but an
    // older bar value does not count.
    EXPECT_TRUE(duringCapture.contains(painted(name, reading, 3)))
        << name << ": " << duringCapture.join(u'|').toStdString();
  }

  // Drops the paints of the reading step, so that what follows belongs to applying.
  paints.Paints.clear();
  TFormMain& form = w->Form();
  form.BoxMyNetwork->SetText("Local Area Connection");
  form.EditAddress->SetText("10.0.0.5");
  form.EditMask->SetText("255.255.255.0");
  form.EditGateway->SetText("10.0.0.1");
  form.EditDNS1->SetText("10.0.0.53");
  Find<QPushButton>(w.get(), "BtnApply")->click();
  // Taken from the function that makes the step's message, so the test follows a change of its
  // wording.
  const std::string step = ApplyStepText(false, TApplyStep::Address);
  // At the address step the bar stands at 5, and the message must have been painted with it before
  // the command is waited for.
  EXPECT_TRUE(duringCommand.contains(painted("LblMsg", step.c_str(), 5)))
      << duringCommand.join(u'|').toStdString();
}

}  // namespace
}  // namespace zandel::qt
