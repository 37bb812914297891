// The Win32 window in this process, on a real display (Wine on Xvfb in the
// test command): what the design table asks of each control, the dialog's tab
// walk, the fonts, and the adapters' promises that the end-to-end tests
// cannot see from outside.

#include "app/win32/main_window.h"

#include <imm.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/form/build_info.h"
#include "app/form/form_design.h"
#include "app/form/tests/fake_controls.h"
#include "app/operations/tests/korean_profile_file.h"
#include "app/win32/control_ids.h"
#include "app/win32/win32_controls.h"
#include "app/win32/win32_text.h"
#include "platform/codepage.h"
#include "tests/support/scratch_folder.h"

namespace zandel::win32 {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A control that answers WM_GETFONT with null leaves GetObjectW nothing to copy, so the zeroed
// structure comes back and the comparisons fail on an empty face name.
LOGFONTW FontOf(HWND Window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// The bounds of Window in its parent's client area.
RECT BoundsInParent(HWND Window) {
  RECT bounds;
  GetWindowRect(Window, &bounds);
  // A RECT is passed as two POINTs, hence the count of 2: both corners are moved from screen to
  // parent coordinates in one call.
  MapWindowPoints(HWND_DESKTOP, GetParent(Window), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

class Win32WindowTest : public ::testing::Test {
 public:
  std::unique_ptr<TMainWindow> Open(std::uint16_t LangId = 1042) {
    TFormServices services = zandel::testing::InertFormServices();
    services.SystemDefaultLangId = [LangId] { return LangId; };
    auto window = std::make_unique<TMainWindow>(services);
    window->Show();
    Pump(*window);
    return window;
  }
  static void Pump(TMainWindow& Window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      Window.Dispatch(message);
    }
  }
  static HWND Find(TMainWindow& Window, std::string_view Name) {
    HWND found = FindControl(Window.Handle(), Name);
    EXPECT_NE(found, nullptr) << Name;
    return found;
  }

  zandel::testing::ScratchCurrentDirectory Dir;
};

TEST_F(Win32WindowTest, DialogFrameWithTheDesignedClientAreaCentred) {
  auto w = Open();
  const HWND main = w->Handle();
  EXPECT_EQ(ClassName(main), L"TFormMain");
  EXPECT_EQ(WindowText(main), L"Zandel ver2.4");
  RECT client;
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, 424);
  EXPECT_EQ(client.bottom, 453);
  const auto style = GetWindowLongPtrW(main, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  EXPECT_EQ(GetMenuState(GetSystemMenu(main, FALSE), SC_SIZE, MF_BYCOMMAND), UINT(-1));
  RECT frame;
  GetWindowRect(main, &frame);
  // Centred to the pixel on what the taskbar leaves of its monitor: both
  // halves of the work area left over alike.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& area = monitor.rcWork;
  EXPECT_LE(std::abs((frame.left - area.left) - (area.right - frame.right)), 1);
  EXPECT_LE(std::abs((frame.top - area.top) - (area.bottom - frame.bottom)), 1);
}

// Each control as its kind's Win32 control, in its designed parent, at its
// designed pixels; labels keep their left and top edges and size themselves to
// their text, combo boxes keep the height of their closed field.
TEST_F(Win32WindowTest, EveryControlOfTheDesignInItsParentAtItsPixels) {
  auto w = Open();
  const TFormDesign& design = FormMainDesign();
  for (const TControlDesign& control : design.Controls) {
    SCOPED_TRACE(std::string(control.Name));
    HWND window = Find(*w, control.Name);
    // A control with no parent in the design sits directly on the main window.
    const HWND parent = control.Parent.empty() ? w->Handle() : Find(*w, control.Parent);
    EXPECT_EQ(GetParent(window), parent);
    const RECT bounds = BoundsInParent(window);
    EXPECT_EQ(bounds.left, control.Left);
    EXPECT_EQ(bounds.top, control.Top);
    if (control.Kind != TControlKind::Label) {
      EXPECT_EQ(bounds.right - bounds.left, control.Width);
      EXPECT_EQ(bounds.bottom - bounds.top, control.Height);
    }
    // Buttons, group boxes and check boxes share the Win32 class Button and differ by style, so
    // the class name alone does not tell them apart here.
    const std::wstring kind = ClassName(window);
    switch (control.Kind) {
      case TControlKind::Label:
        EXPECT_EQ(kind, L"Static");
        break;
      case TControlKind::Button:
      case TControlKind::BitButton:
      case TControlKind::GroupBox:
      case TControlKind::CheckBox:
        EXPECT_EQ(kind, L"Button");
        break;
      case TControlKind::Edit:
      case TControlKind::Memo:
        EXPECT_EQ(kind, L"Edit");
        break;
      case TControlKind::ComboBox:
        EXPECT_EQ(kind, L"ComboBox");
        break;
      case TControlKind::ProgressBar:
        EXPECT_EQ(kind, L"msctls_progress32");
        break;
      case TControlKind::Panel:
        EXPECT_EQ(kind, L"ZandelPanel");
        break;
    }
    // The status steps replace LblMsg's designed text as soon as FormShow has
    // read the connections.
    if (!control.Caption.empty() && control.Name != "LblMsg") {
      EXPECT_EQ(WindowText(window), FromUtf8(control.Caption));
    }
    // The control's own style bit is read, since IsWindowVisible would also call a control hidden
    // when one of its parents is.
    const bool visible = (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    EXPECT_EQ(visible, control.Name != "PanelStatue");
  }
  EXPECT_EQ(ToAnsi(WindowText(Find(*w, "Label8"))), CopyrightLine());
}

TEST_F(Win32WindowTest, TabWalksTheDesignedFocusOrder) {
  auto w = Open();
  std::vector<std::string> walked;
  HWND first = GetNextDlgTabItem(w->Handle(), nullptr, FALSE);
  HWND control = first;
  do {
    walked.emplace_back(ControlName(GetDlgCtrlID(control)));
    control = GetNextDlgTabItem(w->Handle(), control, FALSE);
  } while (control != first && walked.size() < 40);
  // The unseen memo takes no part in it.
  std::vector<std::string> designed(FormMainDesign().FocusOrder.begin(),
                                    FormMainDesign().FocusOrder.end());
  std::erase(designed, "Memo1");
  EXPECT_THAT(walked, ElementsAreArray(designed));
  EXPECT_FALSE(GetWindowLongPtrW(Find(*w, "Memo1"), GWL_STYLE) & WS_TABSTOP);
}

// The address boxes take digits and dots only: no input method types into
// them; the name boxes keep theirs.
TEST_F(Win32WindowTest, TheAddressBoxesHaveNoInputMethod) {
  auto w = Open();
  for (const char* name : {"EditAddress", "EditMask", "EditGateway", "EditDNS1", "EditDNS2"}) {
    HIMC context = ImmGetContext(Find(*w, name));
    EXPECT_EQ(context, nullptr) << name;
    ImmReleaseContext(Find(*w, name), context);
  }
  HWND nameBox = GetWindow(Find(*w, "EditName"), GW_CHILD);
  HIMC context = ImmGetContext(nameBox);
  EXPECT_NE(context, nullptr);
  ImmReleaseContext(nameBox, context);
}

TEST_F(Win32WindowTest, DesignedFontsAndTheEnglishSetsFont) {
  auto korean = Open(1042);
  LOGFONTW font = FontOf(Find(*korean, "EditName"));
  EXPECT_STREQ(font.lfFaceName, L"굴림체");
  // A negative height asks for the height of the characters, without the internal leading that a
  // positive one would include.
  EXPECT_EQ(font.lfHeight, -13);
  EXPECT_EQ(font.lfCharSet, 0);  // ANSI_CHARSET
  LOGFONTW small = FontOf(Find(*korean, "Label8"));
  EXPECT_STREQ(small.lfFaceName, L"MS Sans Serif");
  EXPECT_EQ(small.lfHeight, -11);
  EXPECT_EQ(small.lfCharSet, 1);  // DEFAULT_CHARSET
  // The Korean window goes before the English one is made, so that one main window exists at a
  // time.
  korean.reset();

  auto english = Open(1033);
  for (const char* name : {"EditName", "LblIPAddress", "BtnApply", "Memo1", "ChkAutoDNS"}) {
    EXPECT_STREQ(FontOf(Find(*english, name)).lfFaceName, L"Microsoft Sans Serif") << name;
  }
  // Label8 keeps its designed font under either language, and the caption checked next stays
  // Korean although its font changes.
  EXPECT_STREQ(FontOf(Find(*english, "Label8")).lfFaceName, L"MS Sans Serif");
  EXPECT_EQ(WindowText(Find(*english, "ChkAutoDNS")), L"자동으로 DNS주소 받기(&O)");
  // Labels fit their English texts in the new font; the combo boxes' fields
  // keep their height.
  HWND label = Find(*english, "LblPreDNSServer");
  // A fresh device context holds the system font, so the label's own must be selected for the
  // measurement to match. The former font goes back in before the release.
  HDC dc = GetDC(label);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE extent;
  GetTextExtentPoint32W(dc, L"Preferred DNS server:", 21, &extent);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  const RECT bounds = BoundsInParent(label);
  EXPECT_EQ(bounds.right - bounds.left, extent.cx);
  EXPECT_EQ(bounds.left, 23);
  const RECT combo = BoundsInParent(Find(*english, "BoxMyNetwork"));
  EXPECT_EQ(combo.bottom - combo.top, 21);
}

TEST_F(Win32WindowTest, ComboBoxFiresOnlyForTheUsersChanges) {
  auto w = Open();
  TComboBox& box = *w->Form().EditName;
  int changes = 0;
  // Replaces the handler the form had bound, so the count covers this test's changes alone.
  box.OnChange = [&changes] { ++changes; };
  // The first child of an editable combo box is its edit field, where the keyboard messages below
  // must go; the class check confirms it.
  HWND edit = GetWindow(Find(*w, "EditName"), GW_CHILD);
  ASSERT_EQ(ClassName(edit), L"Edit");

  box.Items().Add("first");
  box.Items().Add("second");
  // This text matches no entry, so the deletion and the clearing below have to leave it alone even
  // though the list beneath it changes.
  box.SetText("typed by the program");
  box.Items().Delete(0);
  EXPECT_EQ(box.Text(), "typed by the program");
  box.Items().Clear();
  EXPECT_EQ(box.Text(), "typed by the program");
  box.Items().Add("first");
  box.Items().Add("second");
  box.SetItemIndex(0);
  EXPECT_EQ(box.Text(), "first");
  EXPECT_EQ(box.ItemIndex(), 0);
  EXPECT_EQ(changes, 0);

  // The down arrow picks the next entry; the handler sees its text.
  std::string seen;
  box.OnChange = [&] {
    ++changes;
    seen = box.Text();
  };
  // Sent straight to the edit field, past the dialog's handling of the arrow keys.
  SendMessageW(edit, WM_KEYDOWN, VK_DOWN, 0);
  Pump(*w);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seen, "second");
  EXPECT_EQ(box.ItemIndex(), 1);

  SendMessageW(edit, WM_CHAR, L'x', 0);
  Pump(*w);
  EXPECT_EQ(changes, 2);
  // Typing turns the text into the user's own, so no entry counts as selected, whatever the list
  // still has marked.
  EXPECT_EQ(box.ItemIndex(), -1);

  // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_THROW(box.Items().Get(2), std::exception);
  EXPECT_THROW(box.Items().Delete(-1), std::exception);
}

// The list holds no texts of its own: it draws, finds and hands out the
// entries the adapter keeps, all of them told to it at once, and the keys and
// the mouse pick from it as from any combo box's list.
TEST_F(Win32WindowTest, ComboBoxListShowsFindsAndPicksTheEntriesItIsGiven) {
  auto w = Open();
  TComboBox& box = *w->Form().EditName;
  HWND combo = Find(*w, "EditName");
  HWND edit = GetWindow(combo, GW_CHILD);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  HWND list = info.hwndList;
  box.Items().Clear();
  {
    const TStringsUpdate update(box.Items());
    for (const char* name : {"office", "home", "Home lab"}) {
      box.Items().Add(name);
    }
    box.Items().AddOriginal("???", platform::FromUtf16(u"사무실", platform::Utf8CodePage));
  }
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
  ASSERT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 3, 0), 3);
  wchar_t entry[16] = {};
  SendMessageW(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(entry));
  EXPECT_EQ(std::wstring(entry), L"사무실");
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 4, 0), CB_ERR);

  // As a list box finds its strings: from after the start, round to the
  // top, ignoring case; the whole text for an exact find.
  const struct {
    int Start;
    const wchar_t* Text;
    bool Exact;
    LRESULT Found;
  } finds[] = {{-1, L"HO", false, 1},     {1, L"ho", false, 2},       {2, L"ho", false, 1},
               {-1, L"HOME", true, 1},    {-1, L"Home", false, 1},    {-1, L"사무", false, 3},
               {-1, L"x", false, CB_ERR}, {-1, L"hom", true, CB_ERR}, {-1, L"", false, CB_ERR}};
  for (const auto& find : finds) {
    EXPECT_EQ(SendMessageW(combo, find.Exact ? CB_FINDSTRINGEXACT : CB_FINDSTRING,
                           static_cast<WPARAM>(find.Start), reinterpret_cast<LPARAM>(find.Text)),
              find.Found)
        << find.Start << " " << static_cast<const void*>(find.Text);
  }

  int changes = 0;
  std::string seen;
  box.OnChange = [&] {
    ++changes;
    seen = box.Text();
  };
  // F4 drops the list; every row shows its text, drawn from the entries.
  SendMessageW(edit, WM_KEYDOWN, VK_F4, 0);
  Pump(*w);
  ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  RECT client;
  GetClientRect(list, &client);
  HDC screen = GetDC(list);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
  const auto rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(rowHeight, 0);
  for (int row = 0; row < 4; ++row) {
    const COLORREF background = GetPixel(memory, client.right - 2, row * rowHeight + 1);
    int ink = 0;
    for (int y = row * rowHeight; y < (row + 1) * rowHeight && y < client.bottom; ++y) {
      for (int x = 0; x < client.right / 2; ++x) {
        ink += GetPixel(memory, x, y) != background ? 1 : 0;
      }
    }
    EXPECT_GT(ink, 0) << "row " << row;
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(list, screen);

  // The down arrow in the open list picks the first entry, Return (which
  // the edit field leaves to its combo box) closes it.
  SendMessageW(edit, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(combo, WM_KEYDOWN, VK_RETURN, 0);
  Pump(*w);
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(seen, "office");
  EXPECT_EQ(changes, 1);

  // Alt+Down drops it again; a click on a row picks that row.
  SendMessageW(edit, WM_SYSKEYDOWN, VK_DOWN, LPARAM(1) << 29);
  Pump(*w);
  ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  const LPARAM third = MAKELPARAM(10, 2 * rowHeight + rowHeight / 2);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, third);
  SendMessageW(list, WM_LBUTTONUP, 0, third);
  Pump(*w);
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(box.Text(), "Home lab");
  EXPECT_EQ(seen, "Home lab");
  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_GT(changes, 1);

  // A typed beginning selects the first entry it begins when the list drops.
  SetWindowTextW(edit, L"");
  SendMessageW(edit, WM_CHAR, L'h', 0);
  SendMessageW(edit, WM_CHAR, L'o', 0);
  SendMessageW(edit, WM_KEYDOWN, VK_F4, 0);
  Pump(*w);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
  SendMessageW(combo, WM_KEYDOWN, VK_ESCAPE, 0);
  Pump(*w);
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// Where the system does not make the list without texts, the entries go
// into it one by one: it holds them itself, also once the adapter is gone.
TEST_F(Win32WindowTest, ComboBoxOverAListWithTextsFillsItEntryByEntry) {
  auto w = Open();
  HWND plain = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 200,
                               w->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(plain, nullptr);
  {
    TWinComboBox box(plain);
    {
      const TStringsUpdate update(box.Items());
      box.Items().Add("office");
      box.Items().Add("home");
    }
    box.Items().Add("lab");
    box.SetItemIndex(1);
    EXPECT_EQ(box.Text(), "home");
  }
  ASSERT_EQ(SendMessageW(plain, CB_GETCOUNT, 0, 0), 3);
  std::vector<std::wstring> held;
  for (WPARAM i = 0; i < 3; ++i) {
    wchar_t entry[16] = {};
    SendMessageW(plain, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
    held.emplace_back(entry);
  }
  EXPECT_THAT(held, ElementsAre(L"office", L"home", L"lab"));
  DestroyWindow(plain);
}

// A profile file written on a Korean system, on this English one: the list
// and the boxes show the Korean texts as they are, and a save of another
// profile writes the Korean record back as it was.
TEST_F(Win32WindowTest, KoreanProfilesShowAsTheyAreAndKeepTheirBytes) {
  using zandel::testing::Korean;
  const TProfileTexts office{"LAN", "office", "10.0.0.1", "255.0.0.0", "", "", ""};
  const TProfileTexts korean{
      Korean(u"로컬 영역 연결"), Korean(u"사무실"), "10.0.0.2", "255.0.0.0", "", "", ""};
  const std::string record = zandel::testing::RecordBytes(korean);
  std::ofstream("ZeVA.dat", std::ios::binary)
      << zandel::testing::SavedOnAKoreanSystem({office, korean});

  auto w = Open();
  HWND names = Find(*w, "EditName");
  ASSERT_EQ(SendMessageW(names, CB_GETCOUNT, 0, 0), 2);
  wchar_t entry[64] = {};
  SendMessageW(names, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(entry));
  EXPECT_EQ(std::wstring(entry), L"사무실");
  TFormMain& form = w->Form();
  form.EditName->SetItemIndex(1);
  form.EditNameChange();
  EXPECT_EQ(WindowText(Find(*w, "BoxMyNetwork")), L"로컬 영역 연결");
  EXPECT_EQ(WindowText(Find(*w, "EditAddress")), L"10.0.0.2");

  const auto stored = [] {
    std::ifstream in("ZeVA.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  form.EditName->SetItemIndex(0);
  form.EditNameChange();
  form.EditAddress->SetText("10.0.0.9");
  form.BtnAddClick();
  EXPECT_NE(stored().find(record), std::string::npos);

  // The Korean profile saved with its texts as they are keeps them.
  form.EditName->SetItemIndex(1);
  form.EditNameChange();
  form.EditAddress->SetText("10.0.0.8");
  form.BtnAddClick();
  EXPECT_NE(stored().find("10.0.0.8"), std::string::npos);
  EXPECT_NE(stored().find(platform::FromUtf16(u"로컬 영역 연결", platform::Utf8CodePage)),
            std::string::npos);
  EXPECT_NE(stored().find(platform::FromUtf16(u"사무실", platform::Utf8CodePage)),
            std::string::npos);
}

TEST_F(Win32WindowTest, CheckBoxClickRunsTheRuleButTheProgramsChangeDoesNot) {
  auto w = Open();
  TFormMain& form = w->Form();
  // Set by the program, so the click rule must not run and EditDNS1 stays enabled.
  form.ChkAutoDNS->SetChecked(true);
  EXPECT_TRUE(form.EditDNS1->Enabled());
  // BM_CLICK acts as a press by the user: the box toggles and its parent is notified, which runs
  // the rule.
  SendMessageW(Find(*w, "ChkAutoIP"), BM_CLICK, 0, 0);
  Pump(*w);
  EXPECT_TRUE(form.ChkAutoIP->Checked());
  EXPECT_FALSE(form.EditAddress->Enabled());
  // Asks Windows itself, so that a state kept merely inside the adapter would not pass.
  EXPECT_FALSE(IsWindowEnabled(Find(*w, "EditGateway")));
  EXPECT_FALSE(form.EditDNS1->Enabled());
}

TEST_F(Win32WindowTest, MemoLinesAreTheLinesItShows) {
  auto w = Open();
  TMemo& memo = *w->Form().Memo1;
  EXPECT_THAT(std::vector<std::string>{memo.Line(0)}, ElementsAre("Memo1"));
  EXPECT_EQ(memo.Lines().Count(), 1);

  // Mixes the three line breaks LF, CR LF and CR. The closing break ends the fourth line and
  // starts no fifth.
  memo.SetText("one\ntwo\r\nthree\rfour\r\n");
  std::vector<std::string> lines;
  lines.reserve(4);
  for (int i = 0; i < memo.Lines().Count(); ++i) {
    lines.push_back(memo.Lines().Get(i));
  }
  EXPECT_THAT(lines, ElementsAre("one", "two", "three", "four"));
  // Line() gives an empty string past the end.
  EXPECT_EQ(memo.Line(10), "");

  // Wider than the box: wrapped at a blank.
  std::string wide;
  for (int i = 0; i < 40; ++i) {
    wide += "word" + std::to_string(i) + " ";
  }
  memo.SetText(wide);
  ASSERT_GT(memo.Lines().Count(), 1);
  EXPECT_EQ(memo.Line(0).substr(0, 6), "word0 ");

  memo.Clear();
  // An emptied edit control still reports one line to Windows, which the adapter must not count.
  EXPECT_EQ(memo.Lines().Count(), 0);
  memo.Lines().Add("alpha");
  memo.Lines().Add("beta");
  memo.Lines().Delete(0);
  EXPECT_EQ(memo.Lines().Count(), 1);
  EXPECT_EQ(memo.Line(0), "beta");
}

TEST_F(Win32WindowTest, StatusPanelIsSilverAndAboveTheBoxesItCovers) {
  auto w = Open();
  HWND panel1 = Find(*w, "Panel1");
  HWND status = Find(*w, "PanelStatue");
  // Where the status panel covers BoxUseIPAddress, and where ChkAutoIP.
  const std::vector<std::pair<std::string_view, POINT>> covered{
      {"BoxUseIPAddress", POINT{200, 190}}, {"ChkAutoIP", POINT{100, 215}}};
  // While the panel is hidden the search skips it and finds the boxes beneath. Shown, it must win
  // at the same points, which proves its place in the stacking order.
  for (const auto& [name, point] : covered) {
    EXPECT_EQ(ChildWindowFromPointEx(panel1, point, CWP_SKIPINVISIBLE), Find(*w, name)) << name;
  }
  w->Form().PanelStatue->SetVisible(true);
  // The pixel below is read without pumping messages, so the painting has to be finished when
  // Repaint returns.
  w->Form().PanelStatue->Repaint();
  for (const auto& [name, point] : covered) {
    EXPECT_EQ(ChildWindowFromPointEx(panel1, point, CWP_SKIPINVISIBLE), status) << name;
  }
  HDC dc = GetDC(status);
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(0xC0, 0xC0, 0xC0));
  ReleaseDC(status, dc);
}

// Under a high-contrast theme the status panel and Label8 take the system's
// colours, and take their own again once it is off.
TEST_F(Win32WindowTest, AHighContrastThemeGivesTheSystemsColours) {
  HIGHCONTRASTW before{};
  before.cbSize = sizeof before;
  if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof before, &before, 0) == FALSE) {
    GTEST_SKIP() << "the system tells no high-contrast state";
  }
  HIGHCONTRASTW on = before;
  on.dwFlags |= HCF_HIGHCONTRASTON;
  if (SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof on, &on, 0) == FALSE) {
    GTEST_SKIP() << "the system cannot switch high contrast on here";
  }
  HIGHCONTRASTW now{};
  now.cbSize = sizeof now;
  SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof now, &now, 0);
  if ((now.dwFlags & HCF_HIGHCONTRASTON) == 0) {
    SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof before, &before, 0);
    GTEST_SKIP() << "the system keeps no high-contrast state";
  }
  auto w = Open();
  HWND status = Find(*w, "PanelStatue");
  w->Form().PanelStatue->SetVisible(true);
  w->Form().PanelStatue->Repaint();
  HDC dc = GetDC(status);
  const COLORREF contrast = GetPixel(dc, 8, 8);
  ReleaseDC(status, dc);

  before.dwFlags &= ~static_cast<DWORD>(HCF_HIGHCONTRASTON);
  SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof before, &before, 0);
  w->Form().PanelStatue->Repaint();
  dc = GetDC(status);
  const COLORREF designed = GetPixel(dc, 8, 8);
  ReleaseDC(status, dc);
  EXPECT_EQ(contrast, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(designed, RGB(0xC0, 0xC0, 0xC0));
}

TEST_F(Win32WindowTest, TimerTicksWhileEnabledAndProgressBarKeepsItsRange) {
  auto w = Open();
  TTimer& timer = *w->Form().TimerStatus;
  EXPECT_EQ(timer.Interval(), 1000);
  int ticks = 0;
  timer.OnTimer = [&ticks] { ++ticks; };
  timer.SetInterval(20);
  timer.SetEnabled(true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ticks < 2 && std::chrono::steady_clock::now() < deadline) {
    Pump(*w);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(ticks, 2);
  timer.SetEnabled(false);
  const int stopped = ticks;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  Pump(*w);
  EXPECT_EQ(ticks, stopped);

  TProgressBar& bar = *w->Form().ProgressBar1;
  EXPECT_EQ(bar.Min(), 0);
  EXPECT_EQ(bar.Max(), 10);
  bar.SetPosition(12);
  EXPECT_EQ(bar.Position(), 10);

  // A new position is the bar's own once it is painted, and painted only
  // once for the positions set before.
  HWND shown = Find(*w, "ProgressBar1");
  w->Form().PanelStatue->SetVisible(true);
  Pump(*w);
  ASSERT_EQ(SendMessageW(shown, PBM_GETPOS, 0, 0), 10);
  bar.SetPosition(3);
  bar.SetPosition(4);
  EXPECT_EQ(bar.Position(), 4);
  EXPECT_EQ(SendMessageW(shown, PBM_GETPOS, 0, 0), 10);
  Pump(*w);
  EXPECT_EQ(SendMessageW(shown, PBM_GETPOS, 0, 0), 4);
  bar.SetPosition(7);
  bar.Repaint();
  EXPECT_EQ(SendMessageW(shown, PBM_GETPOS, 0, 0), 7);
}

}  // namespace
}  // namespace zandel::win32
