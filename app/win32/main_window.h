#pragma once
// The main window, FormMain of window class "TFormMain": every control of the
// design (app/form/form_design.h) created at its pixels with its caption, font,
// accelerator and tab place, the window's logic over them and its handlers
// bound. Constructing it runs FormCreate; Show() runs FormShow at the first
// showing, centres the window on the work area of the user's monitor and
// shows it. Lives on the thread that made it
// for the program's whole life.

#include "app/win32/win32_api.h"

#include <memory>
#include <string_view>
#include <vector>

#include "app/form/form_main.h"
#include "app/form/form_services.h"

namespace zandel::win32 {

class TWinControls;

class TMainWindow {
 public:
  explicit TMainWindow(TFormServices Services);
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;
  ~TMainWindow();

  HWND Handle() const { return FHandle; }
  TFormMain& Form() { return *FForm; }

  void Show();
  // Runs one message as a dialog does: Tab, the arrow keys and Alt with a
  // letter move between and press the controls.
  void Dispatch(MSG& Message);
  // Runs the messages until the window is closed; returns the exit code.
  int RunMessageLoop();

 private:
  static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
  LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam);
  void CreateControls();
  void OrderControls();
  void ApplyFont(HFONT Font);
  void CentreOnWorkArea();
  void MoveFocus(HWND Control);
  bool SetCursorFor(HWND Control, UINT HitTest);
  LRESULT ControlColor(HDC Dc, HWND Control);
  HWND Control(std::string_view Name) const;
  // Window itself when it is one of the design's controls, else nullptr.
  HWND Designed(HWND Window) const;

  HWND FHandle = nullptr;
  std::vector<HWND> FControlWindows;  // in the design's order
  HFONT FLabel8Font = nullptr;
  HWND FFocus = nullptr;  // the control that had the focus when the window was left
  bool FShown = false;
  std::unique_ptr<TWinControls> FControls;
  std::unique_ptr<TFormMain> FForm;
};

}  // namespace zandel::win32
