#pragma once
// The window's control interfaces over Win32 controls. Each adapter holds a
// control window it does not own (the window tree owns it) and is found again
// from that window's GWLP_USERDATA when the control notifies its parent, so an
// adapter never moves once made. Text crosses at win32_text.h. Changes the
// program makes never fire a control's event; the user's do. One thread.

#include "app/win32/win32_api.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/form/controls.h"
#include "app/win32/combo_list.h"

namespace zandel::win32 {

// A control that reacts to the notification codes it sends its parent in
// WM_COMMAND.
class TNotifyTarget {
 public:
  virtual void Notify(int Code) = 0;
  // The adapter of a control window made by this front end, or nullptr.
  static TNotifyTarget* Of(HWND Control);

 protected:
  TNotifyTarget() = default;
  ~TNotifyTarget() = default;
  void Attach(HWND Control);
};

// Resizes a label to its text in its font; its left and top edges stay.
void FitLabelToText(HWND Label);

std::wstring WindowText(HWND Window);
std::wstring ClassName(HWND Window);

template <class TBase>
class TWinControl : public TBase, public TNotifyTarget {
 public:
  explicit TWinControl(HWND Handle) : FHandle(Handle) { Attach(Handle); }
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;
  HWND Handle() const { return FHandle; }

  bool Enabled() const override { return IsWindowEnabled(FHandle) != FALSE; }
  void SetEnabled(bool Value) override { EnableWindow(FHandle, Value ? TRUE : FALSE); }
  // The control's own flag, whatever its parents show.
  bool Visible() const override {
    return (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_VISIBLE) != 0;
  }
  void SetVisible(bool Value) override { ShowWindow(FHandle, Value ? SW_SHOWNA : SW_HIDE); }
  void Repaint() override {
    RedrawWindow(FHandle, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  void Invalidate() override { InvalidateRect(FHandle, nullptr, TRUE); }
  void Update() override { UpdateWindow(FHandle); }
  void Notify(int /*Code*/) override {}

 protected:
  HWND FHandle;
};

template <class TBase>
class TWinCaptionControl : public TWinControl<TBase> {
 public:
  using TWinControl<TBase>::TWinControl;
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
};

extern template class TWinCaptionControl<TButton>;
extern template class TWinCaptionControl<TGroupBox>;
extern template class TWinCaptionControl<TCheckBox>;
extern template class TWinCaptionControl<TLabel>;

class TWinLabel : public TWinCaptionControl<TLabel> {
 public:
  using TWinCaptionControl::TWinCaptionControl;
  // The label sizes itself to its text.
  void SetCaption(std::string_view Value) override;
  void Notify(int Code) override;
};

class TWinButton : public TWinCaptionControl<TButton> {
 public:
  using TWinCaptionControl::TWinCaptionControl;
  void Notify(int Code) override;
};

class TWinGroupBox : public TWinCaptionControl<TGroupBox> {
 public:
  using TWinCaptionControl::TWinCaptionControl;
};

class TWinCheckBox : public TWinCaptionControl<TCheckBox> {
 public:
  using TWinCaptionControl::TWinCaptionControl;
  bool Checked() const override;
  void SetChecked(bool Value) override;
  void Notify(int Code) override;
};

class TWinPanel : public TWinControl<TPanel> {
 public:
  using TWinControl::TWinControl;
};

class TWinEdit : public TWinControl<TEdit> {
 public:
  using TWinControl::TWinControl;
  std::string Text() const override;
  void SetText(std::string_view Value) override;
  std::string TextOriginal() const override;
  void SetTextOriginal(std::string_view Value, std::string_view Original) override;
};

class TWinComboBox;

// The entries are kept here and the list shows them (combo_list.h), so
// adding one is cheap however long the list already is.
class TWinComboItems : public TStrings {
 public:
  explicit TWinComboItems(TWinComboBox& Owner) : FOwner(Owner) {}
  int Count() const override;
  std::string Get(int Index) const override;
  int Add(std::string_view Text) override;
  int AddOriginal(std::string_view Text, std::string_view Original) override;
  void Delete(int Index) override;
  void Clear() override;
  // The list learns of the entries added in between once, at the end.
  void BeginUpdate() override;
  void EndUpdate() override;
  void Reserve(int Count, std::size_t Bytes) override;
  const TComboEntries& Entries() const { return FEntries; }

 private:
  void ShowCount();

  TWinComboBox& FOwner;
  TComboEntries FEntries;
  int FUpdates = 0;
};

// An editable drop-down list (CBS_DROPDOWN) made by
// CreateComboWithoutListTexts. Typing leaves no entry selected; picking one
// selects it.
class TWinComboBox : public TWinControl<TComboBox> {
 public:
  explicit TWinComboBox(HWND Handle);
  ~TWinComboBox() override;
  std::string Text() const override;
  void SetText(std::string_view Value) override;
  std::string TextOriginal() const override;
  void SetTextOriginal(std::string_view Value, std::string_view Original) override;
  TStrings& Items() override { return FItems; }
  int ItemIndex() const override;
  void SetItemIndex(int Index) override;
  void Notify(int Code) override;

 private:
  friend class TWinComboItems;
  // Runs a change of the program's with the control's notifications muted,
  // and puts the edit text back when the change would have replaced it.
  void ProgramChange(const std::function<void()>& Change, bool KeepText);
  void UserChange();
  void ShowSelected();

  TWinComboItems FItems{*this};
  int FProgramChanges = 0;
  bool FTyped = false;             // the text was typed since the last selection
  bool FChangedSinceDrop = false;  // the selection changed since the list dropped
  bool FPicked = false;            // the user confirmed an entry
};

// A multi-line edit box that wraps words. Its lines are the ones it shows.
class TWinMemo;

class TWinMemoLines : public TStrings {
 public:
  explicit TWinMemoLines(TWinMemo& Owner) : FOwner(Owner) {}
  int Count() const override;
  std::string Get(int Index) const override;
  int Add(std::string_view Text) override;
  void Delete(int Index) override;
  void Clear() override;

 private:
  TWinMemo& FOwner;
};

class TWinMemo : public TWinControl<TMemo> {
 public:
  using TWinControl::TWinControl;
  void Clear() override;
  void SetText(std::string_view Value) override;
  std::string Text() const override;
  TStrings& Lines() override { return FLines; }

 private:
  TWinMemoLines FLines{*this};
};

// The bar paints itself at once for every new position. Here a new position
// waits, the bar marked for painting, until the bar is next painted (by
// Repaint, by a program's wait or by the message loop): the positions a step
// sets one after another cost one paint, and none while the bar is hidden.
class TWinProgressBar : public TWinControl<TProgressBar> {
 public:
  explicit TWinProgressBar(HWND Handle);
  ~TWinProgressBar() override;
  int Position() const override;
  void SetPosition(int Value) override;
  int Min() const override;
  void SetMin(int Value) override;
  int Max() const override;
  void SetMax(int Value) override;

 private:
  static LRESULT CALLBACK PaintProc(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam,
                                    UINT_PTR Id, DWORD_PTR Data);
  void ShowPending();

  std::optional<int> FPending;
};

// A window timer of Owner's, told apart from others by Id; the owner's
// WM_TIMER for that id calls Tick.
class TWinTimer : public TTimer {
 public:
  TWinTimer(HWND Owner, UINT_PTR Id) : FOwner(Owner), FId(Id) {}
  TWinTimer(const TWinTimer&) = delete;
  TWinTimer& operator=(const TWinTimer&) = delete;
  ~TWinTimer() override;
  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool Value) override;
  int Interval() const override { return FInterval; }
  void SetInterval(int Milliseconds) override;
  UINT_PTR Id() const { return FId; }
  void Tick();

 private:
  HWND FOwner;
  UINT_PTR FId;
  bool FEnabled = false;
  int FInterval = 1000;
};

// The window's title and the font every control but those with a font of
// their own follows. Changing the font makes a new one and hands it to
// ApplyFont, which gives it to the controls.
class TWinWindow : public TFormWindow {
 public:
  TWinWindow(HWND Window, std::function<void(HFONT)> ApplyFont)
      : FWindow(Window), FApplyFont(std::move(ApplyFont)) {}
  TWinWindow(const TWinWindow&) = delete;
  TWinWindow& operator=(const TWinWindow&) = delete;
  ~TWinWindow() override;
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
  std::string FontName() const override;
  void SetFontName(std::string_view Value) override;
  TFontCharset FontCharset() const override { return FCharset; }
  void SetFontCharset(TFontCharset Value) override;

  // The font as designed: Name in UTF-8, Height as CreateFont takes it.
  void SetFont(std::string_view Utf8Name, int Height, TFontCharset Charset);
  HFONT Font() const { return FFont; }

 private:
  void Remake();

  HWND FWindow;
  std::function<void(HFONT)> FApplyFont;
  HFONT FFont = nullptr;
  std::wstring FName;
  int FHeight = 0;
  TFontCharset FCharset = TFontCharset::ANSI_CHARSET;
};

// The mouse cursor: the window asks Shown() on WM_SETCURSOR.
class TWinScreen : public TScreen {
 public:
  TCursor Cursor() const override { return FCursor; }
  void SetCursor(TCursor Value) override;

 private:
  TCursor FCursor = TCursor::crDefault;
};

// Message boxes are owned by the main window (Owner) once it is shown, so
// they are modal to it; before, they stand alone in front of the others.
// Dispatch runs one queued message as the message loop does.
class TWinApplication : public TApplication {
 public:
  TWinApplication(HWND Owner, std::function<void(MSG&)> Dispatch)
      : FOwner(Owner), FDispatch(std::move(Dispatch)) {}
  std::string Title() const override;
  void ShowMessage(std::string_view Text) override;
  void ShowErrorBox(std::string_view Message) override;
  void ProcessMessages() override;

 private:
  HWND FOwner;
  std::function<void(MSG&)> FDispatch;
};

// The application's title in UTF-16, from the program file's name.
std::wstring ApplicationTitle();

}  // namespace zandel::win32
