#include "app/win32/container_windows.h"

namespace zandel::win32 {

namespace {

constexpr wchar_t PanelClassName[] = L"ZandelPanel";

// The panel's extra window bytes.
constexpr int BevelSlot = 0;
// Each slot is one LONG_PTR wide: in a 64-bit build the offsets are 0, 8 and 16, and ExtraBytes is
// 24. A new slot must raise ExtraBytes too.
constexpr int ColorSlot = sizeof(LONG_PTR);
constexpr int BrushSlot = 2 * sizeof(LONG_PTR);
constexpr int ExtraBytes = 3 * sizeof(LONG_PTR);

// Lives on CreatePanel's stack and is read during WM_NCCREATE, before CreateWindowExW returns;
// PanelProc must not keep the pointer.
struct TPanelSettings {
  TBevel Bevel;
  COLORREF Background;
};

// Children notify their parent; the window's logic listens at the top.
bool Forwarded(UINT Message) {
  switch (Message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      return true;
    default:
      return false;
  }
}

// Sent rather than posted, because the sender waits for the result: for a colour request it is the
// brush to paint with.
LRESULT Forward(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  return SendMessageW(GetAncestor(Window, GA_ROOT), Message, WParam, LParam);
}

// The brush the panel was made with, whatever the theme.
HBRUSH OwnBrush(HWND Window) {
  return reinterpret_cast<HBRUSH>(GetWindowLongPtrW(Window, BrushSlot));
}

void FillBackground(HWND Window, HDC Dc) {
  RECT bounds;
  GetClientRect(Window, &bounds);
  HBRUSH brush = PanelBrush(Window);
  // The fallback brush belongs to the system and must not be deleted, unlike the panel's own.
  FillRect(Dc, &bounds, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
}

void DrawBevel(HWND Window, HDC Dc) {
  RECT bounds;
  GetClientRect(Window, &bounds);
  switch (static_cast<TBevel>(GetWindowLongPtrW(Window, BevelSlot))) {
    case TBevel::Raised:
      DrawEdge(Dc, &bounds, BDR_RAISEDINNER, BF_RECT);
      break;
    case TBevel::Lowered:
      DrawEdge(Dc, &bounds, BDR_SUNKENOUTER, BF_RECT);
      break;
    case TBevel::None:
      break;
  }
}

LRESULT CALLBACK PanelProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(LParam);
      const auto* settings = static_cast<const TPanelSettings*>(create->lpCreateParams);
      SetWindowLongPtrW(Window, BevelSlot, static_cast<LONG_PTR>(settings->Bevel));
      SetWindowLongPtrW(Window, ColorSlot, static_cast<LONG_PTR>(settings->Background));
      HBRUSH brush =
          settings->Background == CLR_INVALID ? nullptr : CreateSolidBrush(settings->Background);
      SetWindowLongPtrW(Window, BrushSlot, reinterpret_cast<LONG_PTR>(brush));
      break;
    }
    case WM_NCDESTROY:
      if (HBRUSH brush = OwnBrush(Window)) {
        DeleteObject(brush);
        SetWindowLongPtrW(Window, BrushSlot, 0);
      }
      break;
    case WM_ERASEBKGND:
      FillBackground(Window, reinterpret_cast<HDC>(WParam));
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(Window, &paint);
      DrawBevel(Window, dc);
      EndPaint(Window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      // Themed controls draw their parent's background behind themselves.
      FillBackground(Window, reinterpret_cast<HDC>(WParam));
      DrawBevel(Window, reinterpret_cast<HDC>(WParam));
      return 0;
    default:
      if (Forwarded(Message)) {
        return Forward(Window, Message, WParam, LParam);
      }
      break;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}

LRESULT CALLBACK ContainerProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam,
                               UINT_PTR /*Id*/, DWORD_PTR /*Data*/) {
  // A group box paints only its frame and caption; what lies within is the
  // background its parent would paint there, the same brush its caption gets.
  if (Message == WM_ERASEBKGND) {
    auto* dc = reinterpret_cast<HDC>(WParam);
    // The group box names itself as the control that asks, so the brush it gets follows from the
    // panels around it.
    auto brush = reinterpret_cast<HBRUSH>(
        Forward(Window, WM_CTLCOLORSTATIC, WParam, reinterpret_cast<LPARAM>(Window)));
    RECT bounds;
    GetClientRect(Window, &bounds);
    FillRect(dc, &bounds, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  if (Forwarded(Message)) {
    return Forward(Window, Message, WParam, LParam);
  }
  return DefSubclassProc(Window, Message, WParam, LParam);
}

}  // namespace

void RegisterPanelClass(HINSTANCE Instance) {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(Instance, PanelClassName, &windowClass) != FALSE) {
    return;
  }
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = PanelProc;
  // The system zeroes the extra bytes, so PanelBrush reads null until WM_NCCREATE has run.
  windowClass.cbWndExtra = ExtraBytes;
  windowClass.hInstance = Instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = PanelClassName;
  RegisterClassExW(&windowClass);
}

// The panel is created without WS_VISIBLE, so the caller decides when to show it. Bounds holds
// edges, not sizes: left 10 and right 110 make a width of 100.
HWND CreatePanel(HWND Parent, int Id, const RECT& Bounds, TBevel Bevel, COLORREF Background,
                 HINSTANCE Instance) {
  TPanelSettings settings{Bevel, Background};
  return CreateWindowExW(WS_EX_CONTROLPARENT, PanelClassName, L"",
                         WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, Bounds.left, Bounds.top,
                         Bounds.right - Bounds.left, Bounds.bottom - Bounds.top, Parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), Instance, &settings);
}

bool HighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

HBRUSH PanelBrush(HWND Window) {
  wchar_t name[32];
  if (GetClassNameW(Window, name, 32) == 0 || lstrcmpW(name, PanelClassName) != 0 ||
      HighContrast()) {
    return nullptr;
  }
  return OwnBrush(Window);
}

COLORREF PanelColor(HWND Window) {
  if (PanelBrush(Window) == nullptr) {
    return CLR_INVALID;
  }
  return static_cast<COLORREF>(GetWindowLongPtrW(Window, ColorSlot));
}

void MakeContainer(HWND GroupBox) {
  // The procedure and ID 1 together identify the subclass, so a second call on the same group box
  // does not stack another.
  SetWindowSubclass(GroupBox, ContainerProc, 1, 0);
  // Lets the dialog manager step into the group box, so that Tab reaches the controls inside.
  SetWindowLongPtrW(GroupBox, GWL_EXSTYLE,
                    GetWindowLongPtrW(GroupBox, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
}

}  // namespace zandel::win32
