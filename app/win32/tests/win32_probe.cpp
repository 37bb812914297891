// The end-to-end tests' eyes on a running zandel.exe: reads its window and
// controls from outside, as any other program may (WM_GETTEXT and the combo
// box's and button's messages, which the system carries across processes),
// and finds its message boxes. Controls are named as in the window's design;
// their control IDs say which is which. Prints UTF-8, one value per line;
// exits 1 when what it looks for is not there (after waiting, where a command
// waits), 2 on a wrong command line.
//
//   win32_probe window [SECONDS]   waits for the window; prints its title
//   win32_probe text NAME          the control's text ("Window": the title)
//   win32_probe items NAME         a combo box's entries
//   win32_probe state NAME         "enabled", "disabled", then "checked" for a
//                                  checked box, "hidden" for a hidden control,
//                                  "dropped" for a combo box showing its list
//   win32_probe center NAME        the control's centre on the screen: X Y
//   win32_probe focus              the name of the control with the focus
//   win32_probe list               every control: ID, name, class, text
//   win32_probe zorder NAME        the names of the control's children, top
//                                  first (the order Tab and screen readers
//                                  walk)
//   win32_probe box [SECONDS]      waits for a message box: its title, then
//                                  "error" or "plain" for its icon, then text
//   win32_probe box-owner          "owned" when the open message box has an
//                                  owner window, else "alone"
//   win32_probe no-box             exits 0 when no message box is open
//   win32_probe close              asks the window to close
//   win32_probe xid [box]          the X window that Wine shows the window (or
//                                  the message box) in, for xdotool
//   win32_probe fixture KIND PATH  writes a profile file: "example" (one
//                                  profile), "example-saved" (the same after
//                                  Save, its record marked modified)

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/form/form_design.h"
#include "app/win32/control_ids.h"
#include "app/win32/win32_api.h"
#include "app/win32/win32_controls.h"
#include "app/win32/win32_text.h"
#include "profilefile/tests/profile_file_fixtures.h"

namespace {

using namespace zandel;
using namespace zandel::win32;

void Print(std::wstring_view Line) {
  const std::string bytes = ToUtf8(Line) + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
            &written, nullptr);
}

// Waits up to Seconds for Find to give something other than nullptr.
template <class TFind>
auto Poll(double Seconds, TFind Find) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
  while (true) {
    auto found = Find();
    if (found != nullptr || std::chrono::steady_clock::now() >= deadline) {
      return found;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

HWND MainWindow() {
  HWND window = FindWindowW(L"TFormMain", nullptr);
  return window != nullptr && IsWindowVisible(window) != FALSE ? window : nullptr;
}

// Any window of the program, visible or not yet.
HWND AnyMainWindow() {
  return FindWindowW(L"TFormMain", nullptr);
}

std::wstring Text(HWND Window) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(Window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
  std::wstring text(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(Window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &got);
  text.resize(got);
  return text;
}

// The design name of Window or of the nearest of its parents that has one.
std::wstring NameOf(HWND Main, HWND Window) {
  for (HWND w = Window; w != nullptr && w != Main; w = GetParent(w)) {
    const std::string_view name = ControlName(GetDlgCtrlID(w));
    if (!name.empty()) {
      return FromUtf8(name);
    }
  }
  return {};
}

struct TBoxSearch {
  DWORD Thread;
  HWND Box = nullptr;
};

BOOL CALLBACK FindBox(HWND Window, LPARAM Data) {
  auto* search = reinterpret_cast<TBoxSearch*>(Data);
  if (ClassName(Window) == L"#32770" && IsWindowVisible(Window) != FALSE &&
      GetWindowThreadProcessId(Window, nullptr) == search->Thread) {
    search->Box = Window;
    return FALSE;
  }
  return TRUE;
}

// A message box of the program: a dialog on the main window's thread, which
// exists, hidden, already while FormCreate runs.
HWND MessageBoxWindow() {
  HWND main = AnyMainWindow();
  if (main == nullptr) {
    return nullptr;
  }
  TBoxSearch search{GetWindowThreadProcessId(main, nullptr)};
  EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
  return search.Box;
}

struct TBoxParts {
  std::wstring Text;
  bool Icon = false;
};

BOOL CALLBACK ReadBoxPart(HWND Window, LPARAM Data) {
  auto* parts = reinterpret_cast<TBoxParts*>(Data);
  if (ClassName(Window) != L"Static" || IsWindowVisible(Window) == FALSE) {
    return TRUE;
  }
  const LONG_PTR style = GetWindowLongPtrW(Window, GWL_STYLE);
  if ((style & SS_TYPEMASK) == SS_ICON) {
    // The box's template always holds the icon's control; a plain box sets
    // no icon in it.
    parts->Icon = parts->Icon || SendMessageW(Window, STM_GETICON, 0, 0) != 0;
  } else if (GetDlgCtrlID(Window) == 0xFFFF) {  // the message box's text
    parts->Text = Text(Window);
  }
  return TRUE;
}

int Usage() {
  std::fputs("usage: win32_probe COMMAND [ARGUMENTS] (see the source's head)\n", stderr);
  return 2;
}

double SecondsArg(const std::vector<std::string>& Args, std::size_t Index) {
  return Args.size() > Index ? std::stod(Args[Index]) : 20.0;
}

int WriteFixture(const std::string& Kind, const std::string& Path) {
  std::vector<std::uint8_t> bytes;
  if (Kind == "example" || Kind == "example-saved") {
    bytes = testing::WorkedExample;
    if (Kind == "example-saved") {
      // The one record's update status, 0 as loaded, 1 once posted.
      constexpr std::size_t StatusValue = 0x176;
      bytes.at(StatusValue) = 1;
    }
  } else {
    return Usage();
  }
  std::ofstream out(Path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}

int Run(const std::vector<std::string>& Args) {
  if (Args.empty()) {
    return Usage();
  }
  const std::string& command = Args[0];
  if (command == "fixture") {
    return Args.size() == 3 ? WriteFixture(Args[1], Args[2]) : Usage();
  }
  if (command == "box") {
    HWND box = Poll(SecondsArg(Args, 1), MessageBoxWindow);
    if (box == nullptr) {
      return 1;
    }
    TBoxParts parts;
    EnumChildWindows(box, ReadBoxPart, reinterpret_cast<LPARAM>(&parts));
    Print(Text(box));
    Print(parts.Icon ? L"error" : L"plain");
    Print(parts.Text);
    return 0;
  }
  if (command == "xid") {
    HWND window = Args.size() > 1 && Args[1] == "box" ? MessageBoxWindow() : MainWindow();
    const auto xid =
        window != nullptr
            ? reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"))
            : 0;
    if (xid == 0) {
      return 1;
    }
    Print(std::to_wstring(xid));
    return 0;
  }
  if (command == "box-owner") {
    HWND box = MessageBoxWindow();
    if (box == nullptr) {
      return 1;
    }
    Print(GetWindow(box, GW_OWNER) != nullptr ? L"owned" : L"alone");
    return 0;
  }
  if (command == "no-box") {
    return MessageBoxWindow() == nullptr ? 0 : 1;
  }
  if (command == "window") {
    HWND main = Poll(SecondsArg(Args, 1), MainWindow);
    if (main == nullptr) {
      return 1;
    }
    Print(Text(main));
    return 0;
  }

  HWND main = AnyMainWindow();
  if (main == nullptr) {
    std::fputs("no window of class TFormMain\n", stderr);
    return 1;
  }
  if (command == "close") {
    PostMessageW(main, WM_CLOSE, 0, 0);
    return 0;
  }
  if (command == "focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) == FALSE ||
        info.hwndFocus == nullptr) {
      return 1;
    }
    Print(NameOf(main, info.hwndFocus));
    return 0;
  }
  if (command == "list") {
    for (const TControlDesign& design : FormMainDesign().Controls) {
      HWND control = FindControl(main, design.Name);
      Print(std::to_wstring(ControlId(design.Name)) + L"\t" + FromUtf8(design.Name) + L"\t" +
            (control != nullptr ? ClassName(control) + L"\t" + Text(control) : L"-"));
    }
    return 0;
  }
  if (Args.size() != 2) {
    return Usage();
  }
  if (command == "text" && Args[1] == "Window") {
    Print(Text(main));
    return 0;
  }
  HWND control = FindControl(main, Args[1]);
  if (control == nullptr) {
    std::fprintf(stderr, "no control %s\n", Args[1].c_str());
    return 1;
  }
  if (command == "zorder") {
    std::wstring names;
    for (HWND child = GetWindow(control, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      names += (names.empty() ? L"" : L" ") + NameOf(main, child);
    }
    Print(names);
  } else if (command == "text") {
    Print(Text(control));
  } else if (command == "items") {
    const auto count = SendMessageW(control, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const auto length = SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
      std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(item.data()));
      item.resize(static_cast<std::size_t>(length));
      Print(item);
    }
  } else if (command == "state") {
    Print(IsWindowEnabled(control) != FALSE ? L"enabled" : L"disabled");
    if (SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED &&
        ClassName(control) == L"Button") {
      Print(L"checked");
    }
    if (IsWindowVisible(control) == FALSE) {
      Print(L"hidden");
    }
    if (ClassName(control) == L"ComboBox" && SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0) {
      Print(L"dropped");
    }
  } else if (command == "center") {
    RECT bounds;
    GetWindowRect(control, &bounds);
    Print(std::to_wstring((bounds.left + bounds.right) / 2) + L" " +
          std::to_wstring((bounds.top + bounds.bottom) / 2));
  } else {
    return Usage();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return Run(args);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "win32_probe: %s\n", error.what());
    return 2;
  }
}
