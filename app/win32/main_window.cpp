#include "app/win32/main_window.h"

#include <imm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form/build_info.h"
#include "app/form/form_binding.h"
#include "app/form/form_control_set.h"
#include "app/form/form_design.h"
#include "app/operations/profile_file_load.h"
#include "app/win32/combo_list.h"
#include "app/win32/container_windows.h"
#include "app/win32/control_ids.h"
#include "app/win32/win32_controls.h"
#include "app/win32/win32_text.h"

namespace zandel::win32 {

namespace {

constexpr wchar_t WindowClassName[] = L"TFormMain";
// Shared by the timer adapter that TWinMaker makes and the WM_TIMER case that ticks it.
constexpr UINT_PTR StatusTimerId = 1;
// The resource script's program icon.
constexpr int ProgramIconId = 1;
// A dialog's frame: fixed size, a close box, no minimise or maximise box.
constexpr DWORD WindowStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// WS_CLIPSIBLINGS keeps a control from painting over a sibling that lies on top of it, which the
// stacking in OrderControls counts on.
constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
// Room for a combo box's drop-down list below its edit field.
constexpr int DropDownHeight = 200;

// Its own font and text; every other control follows the window's font.
constexpr std::string_view Label8Name = "Label8";
// Hidden until the window's logic shows it, and of the status colour.
constexpr std::string_view StatusPanelName = "PanelStatue";
// Boxes that take only digits and dots: an input method (a Japanese one in
// kana mode) would type full-width digits into them.
constexpr std::array<std::string_view, 5> AddressBoxNames{"EditAddress", "EditMask", "EditGateway",
                                                          "EditDNS1", "EditDNS2"};

HINSTANCE Instance() {
  return GetModuleHandleW(nullptr);
}

// The design keeps red in the high byte and COLORREF keeps it in the low one: 0x112233 becomes
// 0x332211.
COLORREF ColorRef(std::uint32_t Rgb) {
  return RGB((Rgb >> 16) & 0xFF, (Rgb >> 8) & 0xFF, Rgb & 0xFF);
}

// The caller owns the font and has to delete it.
HFONT MakeFont(const TFontDesign& Font) {
  return CreateFontW(Font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     static_cast<BYTE>(Font.Charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FromUtf8(Font.Name).c_str());
}

struct TWindowKind {
  const wchar_t* Class;
  DWORD Style;
  DWORD ExStyle;
};

TWindowKind KindOf(const TControlDesign& Control) {
  // The memo lies outside the client area: Tab would land in a box nobody
  // sees, and typing there would go into its hidden text.
  const DWORD tab = Control.TabOrder >= 0 && Control.Kind != TControlKind::Memo ? WS_TABSTOP : 0;
  switch (Control.Kind) {
    case TControlKind::Label:
      return {L"STATIC", SS_LEFT | SS_NOTIFY, 0};
    case TControlKind::Button:
    case TControlKind::BitButton:
      return {L"BUTTON", BS_PUSHBUTTON | tab, 0};
    case TControlKind::GroupBox:
      return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, 0};
    case TControlKind::Edit:
      // Flat: a single-line border rather than the sunken edge.
      return {L"EDIT", WS_BORDER | ES_AUTOHSCROLL | tab, 0};
    case TControlKind::ComboBox:
      return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | tab, 0};
    case TControlKind::CheckBox:
      return {L"BUTTON", BS_AUTOCHECKBOX | tab, 0};
    case TControlKind::ProgressBar:
      return {PROGRESS_CLASSW, 0, 0};
    case TControlKind::Memo:
      // Word wrap: no horizontal scrolling; no scroll bars.
      return {L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | tab, WS_EX_CLIENTEDGE};
    case TControlKind::Panel:
      break;
  }
  throw std::logic_error("no window kind for " + std::string(Control.Name));
}

RECT DesignedBounds(const TControlDesign& Control) {
  return {Control.Left, Control.Top, Control.Left + Control.Width, Control.Top + Control.Height};
}

// The edit field of a closed combo box at its designed height; its height
// follows the font otherwise. The field's item height and the box's height do
// not differ by the same amount everywhere, so a few steps find it.
void FitComboHeight(HWND Combo, int Height) {
  // The index -1 means the edit field, not the items of the list.
  auto field = SendMessageW(Combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  for (int step = 0; step < 4; ++step) {
    RECT bounds;
    GetWindowRect(Combo, &bounds);
    const int difference = Height - (bounds.bottom - bounds.top);
    if (difference == 0) {
      return;
    }
    // If 21 is wanted and the box measures 24, the field shrinks by 3 and the box is measured
    // again. The loop corrects it four times at most.
    field += difference;
    SendMessageW(Combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

// A multi-line edit box asks for every key, Tab included; the memo leaves
// Tab to the dialog's keyboard interface, so that Tab moves on from it.
LRESULT CALLBACK MemoProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR /*Id*/,
                          DWORD_PTR /*Data*/) {
  // The edit box answers first, and its answer is then changed for Tab alone.
  LRESULT result = DefSubclassProc(Window, Message, WParam, LParam);
  // LParam is null when no particular key is asked about, as when MoveFocus sends this message;
  // the answer then passes unchanged.
  if (Message == WM_GETDLGCODE && LParam != 0) {
    const auto* key = reinterpret_cast<const MSG*>(LParam);
    if ((key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_TAB) {
      // With these flags cleared, IsDialogMessageW takes the key as navigation and does not pass
      // it to the memo.
      result &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    }
  }
  return result;
}

void RegisterWindowClass(WNDPROC Procedure) {
  WNDCLASSEXW windowClass{};
  // A second main window in the same process finds the class registered and uses it as it is.
  if (GetClassInfoExW(Instance(), WindowClassName, &windowClass) != FALSE) {
    return;
  }
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = Instance();
  windowClass.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(ProgramIconId));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(ProgramIconId),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A class background given as a system colour is the colour's index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = WindowClassName;
  RegisterClassExW(&windowClass);
}

// Names the adapter type for each role that TFormControlSet fills.
struct TWinKit {
  using Window = TWinWindow;
  using Screen = TWinScreen;
  using Application = TWinApplication;
  using Label = TWinLabel;
  using Button = TWinButton;
  using GroupBox = TWinGroupBox;
  using CheckBox = TWinCheckBox;
  using Panel = TWinPanel;
  using Edit = TWinEdit;
  using ComboBox = TWinComboBox;
  using ProgressBar = TWinProgressBar;
  using Memo = TWinMemo;
  using Timer = TWinTimer;
};

// Makes each adapter over the control window of its name.
struct TWinMaker {
  HWND Main;
  // The three callbacks lead back into the TMainWindow that made them, so what keeps them must not
  // outlive it.
  std::function<HWND(std::string_view)> Find;
  std::function<void(HFONT)> ApplyFont;
  std::function<void(MSG&)> Dispatch;

  TWinWindow Window() const { return TWinWindow(Main, ApplyFont); }
  static TWinScreen Screen() { return {}; }
  TWinApplication Application() const { return TWinApplication(Main, Dispatch); }
  TWinTimer Timer() const { return TWinTimer(Main, StatusTimerId); }
  template <class TAdapter>
  TAdapter Control(std::string_view Name) const {
    // The control windows have to exist by now, as the lookup throws for a name it cannot find.
    return TAdapter(Find(Name));
  }
};

}  // namespace

class TWinControls : public TFormControlSet<TWinKit> {
 public:
  explicit TWinControls(const TWinMaker& Maker) : TFormControlSet(Maker) {}
};

TMainWindow::TMainWindow(TFormServices Services) {
  const TFormDesign& design = FormMainDesign();
  RegisterWindowClass(&TMainWindow::WindowProc);
  RegisterPanelClass(Instance());

  RECT frame{0, 0, design.ClientWidth, design.ClientHeight};
  AdjustWindowRectEx(&frame, WindowStyle, FALSE, WindowExStyle);
  FHandle = CreateWindowExW(WindowExStyle, WindowClassName, FromUtf8(design.Title).c_str(),
                            WindowStyle, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                            nullptr, nullptr, Instance(), nullptr);
  if (FHandle == nullptr) {
    throw std::runtime_error("The main window could not be created");
  }
  SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  HMENU menu = GetSystemMenu(FHandle, FALSE);
  for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
    DeleteMenu(menu, command, MF_BYCOMMAND);
  }

  // The profiles load meanwhile.
  std::unique_ptr<TProfileFileLoad> profiles = TFormMain::StartLoadingProfiles();
  CreateControls();
  TWinMaker maker{FHandle, [this](std::string_view Name) { return Control(Name); },
                  [this](HFONT Font) { ApplyFont(Font); },
                  [this](MSG& Message) { Dispatch(Message); }};
  FControls = std::make_unique<TWinControls>(maker);
  FControls->Window.SetFont(design.Font.Name, design.Font.Height, design.Font.Charset);

  // Apply asks for an administrator's rights first: its button says so.
  if (Services.ApplyNeedsElevation && Services.ApplyNeedsElevation()) {
    SendMessageW(Control("BtnApply"), BCM_SETSHIELD, 0, TRUE);
  }
  FForm =
      std::make_unique<TFormMain>(FControls->Controls(), std::move(Services), std::move(profiles));
  BindFormEvents(*FForm);
  if (FControls->Window.OnCreate) {
    FControls->Window.OnCreate();
  }
}

TMainWindow::~TMainWindow() {
  // The window may be gone already, as closing it destroys it while this object lives on.
  if (IsWindow(FHandle) != FALSE) {
    // Gone with the object: no message of it reaches the window's logic.
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
    DestroyWindow(FHandle);
  }
  // Deleted after the window, so that Label8 no longer uses it.
  if (FLabel8Font != nullptr) {
    DeleteObject(FLabel8Font);
  }
}

// ControlId gives 0 for an unknown name, which makes the index -100 and ends in the throw. So does
// a control that is not created yet, because FControlWindows grows as CreateControls runs.
HWND TMainWindow::Control(std::string_view Name) const {
  const int index = ControlId(Name) - FirstControlId;
  if (index < 0 || static_cast<std::size_t>(index) >= FControlWindows.size()) {
    throw std::logic_error("the window's design has no such control: " + std::string(Name));
  }
  return FControlWindows[static_cast<std::size_t>(index)];
}

void TMainWindow::CreateControls() {
  const TFormDesign& design = FormMainDesign();
  for (std::size_t i = 0; i < design.Controls.size(); ++i) {
    const TControlDesign& control = design.Controls[i];
    HWND parent = control.Parent.empty() ? FHandle : Control(control.Parent);
    const int id = FirstControlId + static_cast<int>(i);
    const RECT bounds = DesignedBounds(control);
    HWND window = nullptr;
    if (control.Kind == TControlKind::Panel) {
      const bool status = control.Name == StatusPanelName;
      window = CreatePanel(parent, id, bounds, control.Bevel,
                           status ? ColorRef(design.StatusColor) : CLR_INVALID, Instance());
      if (!status) {
        ShowWindow(window, SW_SHOWNA);
      }
    } else {
      const TWindowKind kind = KindOf(control);
      const std::wstring caption =
          control.Name == Label8Name ? FromAnsi(CopyrightLine()) : FromUtf8(control.Caption);
      const int height = bounds.bottom - bounds.top +
                         (control.Kind == TControlKind::ComboBox ? DropDownHeight : 0);
      if (control.Kind == TControlKind::ComboBox) {
        window = CreateComboWithoutListTexts(kind.ExStyle, ChildStyle | kind.Style, bounds, height,
                                             parent, id, Instance());
      } else {
        window =
            CreateWindowExW(kind.ExStyle, kind.Class, caption.c_str(), ChildStyle | kind.Style,
                            bounds.left, bounds.top, bounds.right - bounds.left, height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
      }
    }
    if (window == nullptr) {
      throw std::runtime_error("The control " + std::string(control.Name) +
                               " could not be created");
    }
    if (control.Kind == TControlKind::GroupBox) {
      MakeContainer(window);
    } else if (control.Kind == TControlKind::Memo) {
      SetWindowSubclass(window, MemoProc, 1, 0);
    }
    FControlWindows.push_back(window);
  }

  HWND label8 = Control(Label8Name);
  FLabel8Font = MakeFont(design.Label8Font);
  SendMessageW(label8, WM_SETFONT, reinterpret_cast<WPARAM>(FLabel8Font), FALSE);
  FitLabelToText(label8);
  SendMessageW(Control("ProgressBar1"), PBM_SETRANGE32, 0, design.ProgressMax);
  for (const std::string_view name : AddressBoxNames) {
    ImmAssociateContextEx(Control(name), nullptr, 0);
  }
  OrderControls();
}

// Siblings are walked by Tab, and drawn, in their Z order: the designed tab
// order, each label just before the control it names (the dialog manager
// moves on from a label's accelerator to the next control, and screen
// readers name a control by the label before it); a control that covers an
// earlier sibling, such as the status panel, goes on top.
void TMainWindow::OrderControls() {
  const TFormDesign& design = FormMainDesign();
  const auto controls = design.Controls;
  // The empty name stands for the main window, matching the empty Parent of its direct children.
  // Each panel and group box is then a parent with an order of its own.
  std::vector<std::string_view> parents{std::string_view()};
  for (const TControlDesign& control : controls) {
    if (control.Kind == TControlKind::Panel || control.Kind == TControlKind::GroupBox) {
      parents.push_back(control.Name);
    }
  }
  for (const std::string_view parent : parents) {
    std::vector<const TControlDesign*> tabbed;
    for (const TControlDesign& control : controls) {
      if (control.Parent == parent && control.TabOrder >= 0) {
        tabbed.push_back(&control);
      }
    }
    // Stable, so that controls with equal tab orders keep their order in the design.
    std::stable_sort(
        tabbed.begin(), tabbed.end(),
        [](const TControlDesign* A, const TControlDesign* B) { return A->TabOrder < B->TabOrder; });
    std::vector<const TControlDesign*> order;
    for (const TControlDesign* control : tabbed) {
      // Labels go in just ahead of the control they name, and one that names no control in the tab
      // order is left for the next loop.
      for (const TControlDesign& label : controls) {
        if (label.Parent == parent && label.FocusControl == control->Name) {
          order.push_back(&label);
        }
      }
      order.push_back(control);
    }
    // Takes up what is left: controls outside the tab order that were not placed as labels.
    for (const TControlDesign& control : controls) {
      if (control.Parent == parent &&
          std::find(order.begin(), order.end(), &control) == order.end()) {
        order.push_back(&control);
      }
    }
    // The first window goes to the top and each later one directly below the one before: for A, B,
    // C this gives A above B above C.
    HWND previous = HWND_TOP;
    for (const TControlDesign* control : order) {
      HWND window = Control(control->Name);
      SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      previous = window;
    }
  }
  // A second pass, because the first stacks by tab order alone. Where siblings overlap, the one
  // later in the design is raised.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const RECT bounds = DesignedBounds(controls[i]);
    for (std::size_t j = 0; j < i; ++j) {
      RECT overlap;
      const RECT earlier = DesignedBounds(controls[j]);
      if (controls[j].Parent == controls[i].Parent &&
          IntersectRect(&overlap, &bounds, &earlier) != FALSE) {
        SetWindowPos(Control(controls[i].Name), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // One overlap is enough, since HWND_TOP already puts the window above all its siblings.
        break;
      }
    }
  }
}

// The font is handed on but not taken over: it has to stay valid for as long as the controls use
// it.
void TMainWindow::ApplyFont(HFONT Font) {
  const TFormDesign& design = FormMainDesign();
  for (std::size_t i = 0; i < design.Controls.size(); ++i) {
    const TControlDesign& control = design.Controls[i];
    if (control.Name == Label8Name) {
      continue;
    }
    HWND window = FControlWindows[i];
    // Sent without asking for a redraw, as the sizes may still change below.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    // The size of labels and combo boxes depends on the font, so they are fitted again after each
    // change.
    if (control.Kind == TControlKind::Label) {
      FitLabelToText(window);
    } else if (control.Kind == TControlKind::ComboBox) {
      FitComboHeight(window, control.Height);
    }
  }
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TMainWindow::Show() {
  if (!FShown) {
    FShown = true;
    if (FControls->Window.OnShow) {
      FControls->Window.OnShow();
    }
    CentreOnWorkArea();
  }
  ShowWindow(FHandle, SW_SHOW);
  UpdateWindow(FHandle);
}

// The monitor the user works on is the one of the window in front, from
// which the program was started, else the one under the mouse; the window
// goes in the middle of what the taskbar leaves of it, and never above or
// left of it.
void TMainWindow::CentreOnWorkArea() {
  HMONITOR monitor = nullptr;
  if (HWND front = GetForegroundWindow(); front != nullptr && front != FHandle) {
    monitor = MonitorFromWindow(front, MONITOR_DEFAULTTONEAREST);
  } else {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    monitor = MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY);
  }
  MONITORINFO info{};
  info.cbSize = sizeof info;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (GetMonitorInfoW(monitor, &info) != FALSE) {
    area = info.rcWork;
  }
  RECT frame;
  GetWindowRect(FHandle, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = std::max(area.left, area.left + (area.right - area.left - width) / 2);
  const int top = std::max(area.top, area.top + (area.bottom - area.top - height) / 2);
  SetWindowPos(FHandle, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainWindow::Dispatch(MSG& Message) {
  // When this returns TRUE the message has been handled, dispatch included; dispatching it again
  // would deliver it twice.
  if (IsDialogMessageW(FHandle, &Message) == FALSE) {
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }
}

int TMainWindow::RunMessageLoop() {
  MSG message;
  // Above zero leaves out both WM_QUIT, which gives 0, and an error, which gives -1.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    Dispatch(message);
    // The program ends with its window, also when a modal loop of the
    // system's (Wine's window move, entered from the system menu) took the
    // quit message that the window's destruction posted.
    if (IsWindow(FHandle) == FALSE) {
      return 0;
    }
  }
  return static_cast<int>(message.wParam);
}

LRESULT CALLBACK TMainWindow::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  auto* self = reinterpret_cast<TMainWindow*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  // Covers the messages during creation, before both are set, and those after the destructor has
  // cleared the pointer.
  if (self == nullptr || self->FControls == nullptr) {
    return DefWindowProcW(Window, Message, WParam, LParam);
  }
  return self->HandleMessage(Message, WParam, LParam);
}

HWND TMainWindow::Designed(HWND Window) const {
  const int index = GetDlgCtrlID(Window) - FirstControlId;
  // The handle is compared as well as the index, because a window from elsewhere, such as a part
  // inside a combo box, may carry an ID in the same range. A null handle has ID 0 and gives
  // nullptr.
  if (index < 0 || static_cast<std::size_t>(index) >= FControlWindows.size() ||
      FControlWindows[static_cast<std::size_t>(index)] != Window) {
    return nullptr;
  }
  return Window;
}

bool TMainWindow::SetCursorFor(HWND Window, UINT HitTest) {
  // Tested first and for any hit test, so the wait cursor shows over the frame and the controls
  // alike.
  if (FControls->Screen.Cursor() == TCursor::crHourGlass) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
  }
  if (HitTest == HTCLIENT && Designed(Window) != nullptr) {
    // In range, as Designed has just checked the same index.
    const auto index = static_cast<std::size_t>(GetDlgCtrlID(Window) - FirstControlId);
    if (FormMainDesign().Controls[index].HandCursor) {
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return true;
    }
  }
  // Leaves the cursor to the default handling.
  return false;
}

LRESULT TMainWindow::ControlColor(HDC Dc, HWND Window) {
  const TFormDesign& design = FormMainDesign();
  if (Window == Control(Label8Name)) {
    // A high-contrast theme's colour for links, since the line opens one.
    SetTextColor(Dc,
                 HighContrast() ? GetSysColor(COLOR_HOTLIGHT) : ColorRef(design.Label8Font.Color));
    SetBkColor(Dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  // A control on a coloured panel takes the panel's colour behind its text.
  for (HWND parent = GetParent(Window); parent != nullptr && parent != FHandle;
       parent = GetParent(parent)) {
    if (HBRUSH brush = PanelBrush(parent)) {
      SetBkColor(Dc, PanelColor(parent));
      return reinterpret_cast<LRESULT>(brush);
    }
  }
  return DefWindowProcW(FHandle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(Dc),
                        reinterpret_cast<LPARAM>(Window));
}

// Control is null when the search for the next tab stop finds none, and the focus then stays where
// it is.
void TMainWindow::MoveFocus(HWND Control) {
  if (Control == nullptr) {
    return;
  }
  SetFocus(Control);
  // An edit box reached by keys shows its whole text selected.
  if ((SendMessageW(Control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    SendMessageW(Control, EM_SETSEL, 0, -1);
  }
}

LRESULT TMainWindow::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_COMMAND:
      if (HWND control = Designed(reinterpret_cast<HWND>(LParam))) {
        if (TNotifyTarget* target = TNotifyTarget::Of(control)) {
          target->Notify(HIWORD(WParam));
        }
      }
      return 0;
    case WM_TIMER:
      if (WParam == StatusTimerId) {
        FControls->TimerStatus.Tick();
      }
      return 0;
    case WM_CTLCOLORSTATIC:
      return ControlColor(reinterpret_cast<HDC>(WParam), reinterpret_cast<HWND>(LParam));
    case WM_SETCURSOR:
      if (SetCursorFor(reinterpret_cast<HWND>(WParam), LOWORD(LParam))) {
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      // As a dialog: the focus leaves with the window and comes back to the
      // same control, or to the first in the tab order.
      if (LOWORD(WParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(FHandle, focus) != FALSE) {
          FFocus = focus;
        }
      } else {
        HWND target = FFocus != nullptr && IsWindow(FFocus) != FALSE &&
                              IsWindowVisible(FFocus) != FALSE && IsWindowEnabled(FFocus) != FALSE
                          ? FFocus
                          : GetNextDlgTabItem(FHandle, nullptr, FALSE);
        if (target != nullptr) {
          SetFocus(target);
        }
      }
      return 0;
    case WM_NEXTDLGCTL:
      // What a dialog does when its keyboard interface moves the focus (a
      // label's accelerator focuses the label, then the control after it).
      MoveFocus(LOWORD(LParam) != 0
                    ? reinterpret_cast<HWND>(WParam)
                    : GetNextDlgTabItem(FHandle, GetFocus(), WParam != 0 ? TRUE : FALSE));
      return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // A high-contrast theme switched on or off changes the colours the
      // panels and Label8 take.
      // The common controls learn of new colours only from their parent.
      if (Message == WM_SYSCOLORCHANGE) {
        for (HWND control : FControlWindows) {
          SendMessageW(control, WM_SYSCOLORCHANGE, 0, 0);
        }
      }
      RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case WM_CLOSE:
      DestroyWindow(FHandle);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(FHandle, Message, WParam, LParam);
}

}  // namespace zandel::win32
