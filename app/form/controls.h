#pragma once
// The controls the main window's logic talks to. Each front end (Qt and Win32
// in the product, plain fakes in the tests) implements these; the window keeps
// non-owning pointers to them, and they must outlive it. All text is 8-bit in
// the ANSI code page: a front end converts at its own edge. A text the code
// page cannot hold unchanged also crosses as its original, UTF-8 as the
// profile file keeps it, so that a Unicode toolkit shows it as it is and
// the window can tell it apart. One thread only.
//
// The On... members are the controls' events: a front end fires them from its
// toolkit's events, and BindFormEvents (app/form_binding.h) alone sets them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zandel {

// What every visible control can do. Repaint paints the control without
// waiting for the message loop, at the latest before the program next waits
// for another program (a front end may make the paints asked for until then
// together); Invalidate marks the control for painting and Update paints what
// is marked the way Repaint does.
class TControl {
 public:
  virtual ~TControl() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool Value) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool Value) = 0;
  virtual void Repaint() = 0;
  virtual void Invalidate() = 0;
  virtual void Update() = 0;
};

// A control with a caption: "&" marks the next letter as its accelerator.
class TCaptionControl : public TControl {
 public:
  virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view Value) = 0;
};

class TLabel : public TCaptionControl {
 public:
  std::function<void()> OnClick;
};

class TButton : public TCaptionControl {
 public:
  std::function<void()> OnClick;
};

class TGroupBox : public TCaptionControl {};

// OnClick runs after a click by the user has toggled the box, never for the
// program's SetChecked.
class TCheckBox : public TCaptionControl {
 public:
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool Value) = 0;
  std::function<void()> OnClick;
};

class TPanel : public TControl {};

class TEdit : public TControl {
 public:
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view Value) = 0;
  void Clear() { SetText({}); }
  // The text shown, where Text() does not hold it unchanged, as UTF-8; empty
  // where it does. A toolkit of ANSI text has none.
  virtual std::string TextOriginal() const { return {}; }
  // Shows Original (UTF-8) where one is given, else Value.
  virtual void SetTextOriginal(std::string_view Value, std::string_view Original) {
    static_cast<void>(Original);
    SetText(Value);
  }
};

// An ordered list of texts (a combo box's items, a memo's lines). Indexes out
// of range raise "List index out of bounds (%d)".
class TStrings {
 public:
  virtual ~TStrings() = default;
  virtual int Count() const = 0;
  virtual std::string Get(int Index) const = 0;
  // Appends at the end; returns the new entry's index.
  virtual int Add(std::string_view Text) = 0;
  // The same, shown as Original (UTF-8) where one is given (TEdit).
  virtual int AddOriginal(std::string_view Text, std::string_view Original) {
    static_cast<void>(Original);
    return Add(Text);
  }
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  // Between the two a list may hold back showing what is added; it reads as
  // changed at once all the same. Calls nest.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  // Room for Count more entries of at most Bytes in all, for a caller that
  // knows a long list is coming; only a hint, which a list may ignore.
  virtual void Reserve(int Count, std::size_t Bytes) {
    static_cast<void>(Count);
    static_cast<void>(Bytes);
  }
};

// BeginUpdate for the lifetime of the object, also when an error leaves.
class TStringsUpdate {
 public:
  explicit TStringsUpdate(TStrings& List) : FList(List) { FList.BeginUpdate(); }
  ~TStringsUpdate() { FList.EndUpdate(); }
  TStringsUpdate(const TStringsUpdate&) = delete;
  TStringsUpdate& operator=(const TStringsUpdate&) = delete;

 private:
  TStrings& FList;
};

// An editable drop-down list: free text plus an unsorted item list. The edit
// text survives changes to the list (Clear, Delete) made by the program.
class TComboBox : public TControl {
 public:
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view Value) = 0;
  // As TEdit's.
  virtual std::string TextOriginal() const { return {}; }
  virtual void SetTextOriginal(std::string_view Value, std::string_view Original) {
    static_cast<void>(Original);
    SetText(Value);
  }
  virtual TStrings& Items() = 0;
  // Index of the selected entry, -1 for none (also after the user typed).
  virtual int ItemIndex() const = 0;
  // Selects the entry and shows its text; -1 selects none.
  virtual void SetItemIndex(int Index) = 0;
  // Runs for every change of the edit text that the user makes, by typing or
  // by picking an entry (the one already shown included), and for none that
  // the program makes.
  std::function<void()> OnChange;
};

class TProgressBar : public TControl {
 public:
  virtual int Position() const = 0;
  virtual void SetPosition(int Value) = 0;
  virtual int Min() const = 0;
  virtual void SetMin(int Value) = 0;
  virtual int Max() const = 0;
  virtual void SetMax(int Value) = 0;
};

// A multi-line text box. SetText splits at each CR LF, lone CR and lone LF;
// long lines wrap at the box's width, so Lines() may hold more entries than
// the text has line ends. A line index past the last reads as empty through
// Line().
class TMemo : public TControl {
 public:
  virtual void Clear() = 0;
  virtual void SetText(std::string_view Value) = 0;
  virtual std::string Text() const = 0;
  virtual TStrings& Lines() = 0;
  std::string Line(int Index) {
    TStrings& lines = Lines();
    return Index >= 0 && Index < lines.Count() ? lines.Get(Index) : std::string{};
  }
};

// A non-visual timer; its tick runs TimerStatusTimer through the front end.
class TTimer {
 public:
  virtual ~TTimer() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool Value) = 0;
  virtual int Interval() const = 0;  // milliseconds, 1000 unless set
  virtual void SetInterval(int Milliseconds) = 0;
  // Each tick while enabled.
  std::function<void()> OnTimer;
};

// Character sets of a font and cursors, by the names the window's design uses.
// NOLINTBEGIN(readability-identifier-naming)
enum class TFontCharset : std::uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };
enum class TCursor : std::uint8_t { crDefault, crHourGlass };
// NOLINTEND(readability-identifier-naming)

// The window itself: its title and the font every control but Label8 follows.
class TFormWindow {
 public:
  virtual ~TFormWindow() = default;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view Value) = 0;
  virtual std::string FontName() const = 0;
  virtual void SetFontName(std::string_view Value) = 0;
  virtual TFontCharset FontCharset() const = 0;
  virtual void SetFontCharset(TFontCharset Value) = 0;
  // Once the window and its controls are constructed, and at its first
  // showing, before it becomes visible.
  std::function<void()> OnCreate;
  std::function<void()> OnShow;
};

// The mouse cursor shown over every window of the program.
class TScreen {
 public:
  virtual ~TScreen() = default;
  virtual TCursor Cursor() const = 0;
  virtual void SetCursor(TCursor Value) = 0;
};

// The application object.
class TApplication {
 public:
  virtual ~TApplication() = default;
  // The caption of the program's message and error boxes.
  virtual std::string Title() const = 0;
  // The plain message dialog: the text, one OK button, centred on the
  // screen; returns when the user has closed it.
  virtual void ShowMessage(std::string_view Text) = 0;
  // The standard error box: Message shown as given (see escaped_error.h for
  // the full stop), an error icon, one OK button; returns when closed.
  virtual void ShowErrorBox(std::string_view Message) = 0;
  // Runs every queued window message, then returns.
  virtual void ProcessMessages() = 0;
  // A message is coming: whatever makes showing it sooner may be done now,
  // while the thread would only wait. Nothing, unless a front end has such
  // work.
  virtual void PrepareMessage() {}
};

}  // namespace zandel
