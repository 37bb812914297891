#include "app/win32/win32_controls.h"

#include <algorithm>
#include <vector>

#include "app/form/escaped_error.h"
#include "app/form/memo_lines.h"
#include "app/win32/win32_text.h"
#include "profiles/errors.h"

namespace zandel::win32 {

// --- Shared

TNotifyTarget* TNotifyTarget::Of(HWND Control) {
  // Gives nullptr for a window to which nothing was attached, as its user data is then zero.
  return reinterpret_cast<TNotifyTarget*>(GetWindowLongPtrW(Control, GWLP_USERDATA));
}

// The window borrows this pointer, so the target must stay at its address while notifications can
// arrive. What is stored is a TNotifyTarget*, the very type Of reads back, which keeps the cast
// right for classes with several bases.
void TNotifyTarget::Attach(HWND Control) {
  SetWindowLongPtrW(Control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

std::wstring WindowText(HWND Window) {
  const int length = GetWindowTextLengthW(Window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(Window, text.data(), length + 1);
  // The reported length may exceed what is copied, so the string is cut to the real count, which
  // also drops the room for the terminator.
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

std::wstring ClassName(HWND Window) {
  wchar_t name[64] = {};
  GetClassNameW(Window, name, 64);
  return name;
}

void FitLabelToText(HWND Label) {
  const std::wstring text = WindowText(Label);
  HDC dc = GetDC(Label);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(Label, WM_GETFONT, 0, 0));
  // A control without a font of its own reports null and draws in the system font, so that one is
  // measured.
  HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  RECT extent{0, 0, 0, 0};
  // The "&" shows as the underline of the next letter and takes no room.
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &extent,
            DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
  // Empty text was measured as one blank to get the height of a line; its width goes back to
  // nothing.
  if (text.empty()) {
    extent.right = 0;
  }
  SelectObject(dc, previous);
  ReleaseDC(Label, dc);
  SetWindowPos(Label, nullptr, 0, 0, extent.right, extent.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class TBase>
std::string TWinCaptionControl<TBase>::Caption() const {
  return ToAnsi(WindowText(this->FHandle));
}

template <class TBase>
void TWinCaptionControl<TBase>::SetCaption(std::string_view Value) {
  SetWindowTextW(this->FHandle, FromAnsi(Value).c_str());
}

// The template's bodies live in this source file, so each base used with it needs its
// instantiation here, or the link fails.
template class TWinCaptionControl<TButton>;
template class TWinCaptionControl<TGroupBox>;
template class TWinCaptionControl<TCheckBox>;
template class TWinCaptionControl<TLabel>;

namespace {

// An unbound event is empty, and calling an empty std::function would throw.
void Fire(const std::function<void()>& Event) {
  if (Event) {
    Event();
  }
}

}  // namespace

// --- Label, button, check box

void TWinLabel::SetCaption(std::string_view Value) {
  TWinCaptionControl::SetCaption(Value);
  // Comes after the new caption is set, since the fit reads the text back from the window.
  FitLabelToText(FHandle);
}

void TWinLabel::Notify(int Code) {
  // A static control sends this only when created with SS_NOTIFY.
  if (Code == STN_CLICKED) {
    Fire(OnClick);
  }
}

void TWinButton::Notify(int Code) {
  if (Code == BN_CLICKED) {
    Fire(OnClick);
  }
}

bool TWinCheckBox::Checked() const {
  return SendMessageW(FHandle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TWinCheckBox::SetChecked(bool Value) {
  // BM_SETCHECK sends no BN_CLICKED, so the program's change fires nothing.
  SendMessageW(FHandle, BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TWinCheckBox::Notify(int Code) {
  // An auto check box has toggled itself before it notifies.
  if (Code == BN_CLICKED) {
    Fire(OnClick);
  }
}

// --- Edit box

std::string TWinEdit::Text() const {
  return ToAnsi(WindowText(FHandle));
}

void TWinEdit::SetText(std::string_view Value) {
  SetWindowTextW(FHandle, FromAnsi(Value).c_str());
}

std::string TWinEdit::TextOriginal() const {
  return OriginalOf(WindowText(FHandle));
}

void TWinEdit::SetTextOriginal(std::string_view Value, std::string_view Original) {
  SetWindowTextW(FHandle, (Original.empty() ? FromAnsi(Value) : FromOriginal(Original)).c_str());
}

// --- Combo box

TWinComboBox::TWinComboBox(HWND Handle) : TWinControl(Handle) {
  AttachEntries(Handle, FItems.Entries());
}

TWinComboBox::~TWinComboBox() {
  DetachEntries(FHandle);
}

void TWinComboBox::ProgramChange(const std::function<void()>& Change, bool KeepText) {
  // Runs Change with events muted. SendMessage returns after the notifications it causes have been
  // handled, so they arrive while the count is raised and Notify drops them. With KeepText the
  // edit field's text is noted first and put back if Change disturbed it.
  const std::wstring text = WindowText(FHandle);
  ++FProgramChanges;
  Change();
  if (KeepText && WindowText(FHandle) != text) {
    SetWindowTextW(FHandle, text.c_str());
  }
  // Lowered after the text is restored, because that too would notify as an edit.
  --FProgramChanges;
}

std::string TWinComboBox::Text() const {
  return ToAnsi(WindowText(FHandle));
}

void TWinComboBox::SetText(std::string_view Value) {
  SetTextOriginal(Value, {});
}

std::string TWinComboBox::TextOriginal() const {
  return OriginalOf(WindowText(FHandle));
}

void TWinComboBox::SetTextOriginal(std::string_view Value, std::string_view Original) {
  const std::wstring text = Original.empty() ? FromAnsi(Value) : FromOriginal(Original);
  ProgramChange([&] { SetWindowTextW(FHandle, text.c_str()); }, false);
}

int TWinComboBox::ItemIndex() const {
  // After typing, the list may still have its former entry selected, so the flag overrides it.
  return FTyped ? -1 : static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
}

void TWinComboBox::SetItemIndex(int Index) {
  ProgramChange(
      [&] {
        // With two entries, 0 and 1 are selected; -1 or 2 clears the selection and the edit field
        // with it.
        const bool inRange = Index >= 0 && Index < FItems.Count();
        SendMessageW(FHandle, CB_SETCURSEL, inRange ? static_cast<WPARAM>(Index) : WPARAM(-1), 0);
        if (!inRange) {
          SetWindowTextW(FHandle, L"");
        }
      },
      false);
  FTyped = false;
}

void TWinComboBox::UserChange() {
  if (FProgramChanges == 0) {
    Fire(OnChange);
  }
}

// The edit field still shows the former text while a selection change is
// notified; the handler is to see the entry picked.
void TWinComboBox::ShowSelected() {
  // CB_ERR means no selection, in which case the text stays as it is.
  const auto index = SendMessageW(FHandle, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) {
    return;
  }
  const std::string text = FItems.Get(static_cast<int>(index));
  ProgramChange([&] { SetWindowTextW(FHandle, FromAnsi(text).c_str()); }, false);
}

void TWinComboBox::Notify(int Code) {
  // Dropped before the flags below are touched, so the program's changes do not pass for typing or
  // picking either.
  if (FProgramChanges != 0) {
    return;
  }
  switch (Code) {
    case CBN_EDITCHANGE:
      // Set before the handler runs, so that ItemIndex() already gives -1 inside it.
      FTyped = true;
      UserChange();
      break;
    case CBN_DROPDOWN:
      // An arrow key on the closed box leaves these flags set, so each opening of the list starts
      // them afresh.
      FChangedSinceDrop = false;
      FPicked = false;
      break;
    case CBN_SELCHANGE:
      // Text first, then the flag, then the event: the handler must find both Text() and
      // ItemIndex() on the new entry.
      ShowSelected();
      FTyped = false;
      FChangedSinceDrop = true;
      UserChange();
      break;
    case CBN_SELENDOK:
      FPicked = true;
      break;
    case CBN_CLOSEUP:
      // Picking the entry already selected changes no selection, but it is a
      // pick all the same.
      if (FPicked && !FChangedSinceDrop) {
        // With entry 1 selected, clicking entry 1 again sends no CBN_SELCHANGE, so the event is
        // raised here. If a selection change came earlier in this opening, FChangedSinceDrop
        // prevents a second one. A cancelled list leaves FPicked false and raises nothing.
        ShowSelected();
        FTyped = false;
        UserChange();
      }
      FPicked = false;
      break;
    default:
      break;
  }
}

int TWinComboItems::Count() const {
  return FEntries.Count();
}

std::string TWinComboItems::Get(int Index) const {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  return std::string(FEntries.Text(Index));
}

int TWinComboItems::Add(std::string_view Text) {
  return AddOriginal(Text, {});
}

int TWinComboItems::AddOriginal(std::string_view Text, std::string_view Original) {
  FEntries.Add(Text, Original);
  const int index = Count() - 1;
  if (FUpdates > 0) {
    return index;
  }
  // The list's own row for it, which takes the text only where the list is
  // not a no-data one.
  const std::wstring shown = FEntries.Shown(index);
  LRESULT added = CB_ERR;
  FOwner.ProgramChange(
      [&] {
        added =
            SendMessageW(FOwner.FHandle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
      },
      true);
  if (added < 0) {
    FEntries.Delete(index);
    throw std::runtime_error("Out of memory while adding to a list");
  }
  return index;
}

void TWinComboItems::Delete(int Index) {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  ShowCount();
  FEntries.Delete(Index);
  FOwner.ProgramChange(
      [&] { SendMessageW(FOwner.FHandle, CB_DELETESTRING, static_cast<WPARAM>(Index), 0); }, true);
}

void TWinComboItems::Clear() {
  FEntries.Clear();
  // CB_RESETCONTENT empties the edit field as well; the text stays.
  FOwner.ProgramChange([&] { SendMessageW(FOwner.FHandle, CB_RESETCONTENT, 0, 0); }, true);
}

void TWinComboItems::BeginUpdate() {
  // Updates nest: the outermost call alone stops the drawing, and the matching EndUpdate resumes
  // it.
  if (FUpdates++ == 0) {
    SendMessageW(FOwner.FHandle, WM_SETREDRAW, FALSE, 0);
  }
}

void TWinComboItems::Reserve(int Count, std::size_t Bytes) {
  FEntries.Reserve(Count, Bytes);
}

void TWinComboItems::ShowCount() {
  FOwner.ProgramChange([&] { ShowEntryCount(FOwner.FHandle, FEntries); }, true);
}

void TWinComboItems::EndUpdate() {
  if (FUpdates > 0 && --FUpdates == 0) {
    ShowCount();
    SendMessageW(FOwner.FHandle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FOwner.FHandle, nullptr, TRUE);
  }
}

// --- Memo

namespace {

// The edit control breaks lines only at CR LF.
std::wstring WithCrLf(std::string_view Text) {
  std::string joined;
  // Leaves room for a break about every 16 characters; a wrong estimate costs a reallocation and
  // nothing else.
  joined.reserve(Text.size() + Text.size() / 16);
  const std::vector<std::string> lines = SplitMemoLines(Text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Breaks stand between lines and none follows the last, which is why Add has to look for one.
    if (i != 0) {
      joined += "\r\n";
    }
    joined += lines[i];
  }
  return FromAnsi(joined);
}

}  // namespace

void TWinMemo::Clear() {
  SetWindowTextW(FHandle, L"");
}

void TWinMemo::SetText(std::string_view Value) {
  SetWindowTextW(FHandle, WithCrLf(Value).c_str());
}

std::string TWinMemo::Text() const {
  // Built from the lines as shown: a wrapped line contributes a break at each wrap, and the last
  // line gets one too. A text set as "one\ntwo" reads back as "one\r\ntwo\r\n".
  std::string text;
  for (int i = 0; i < FLines.Count(); ++i) {
    text += FLines.Get(i) + "\r\n";
  }
  return text;
}

// An empty box still reports one line, and a text ending in a line break one
// empty line after it; neither is a line of the text.
int TWinMemoLines::Count() const {
  const HWND box = FOwner.Handle();
  const auto lines = static_cast<int>(SendMessageW(box, EM_GETLINECOUNT, 0, 0));
  // EM_LINELENGTH wants a character position rather than a line number, hence the step through
  // EM_LINEINDEX.
  const auto lastStart = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
  const bool lastEmpty = SendMessageW(box, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) == 0;
  // An empty box reports 1 line and gives 0; "a\r\n" reports 2 and gives 1; "a" reports 1, which
  // is not empty, and gives 1.
  return lastEmpty ? lines - 1 : lines;
}

std::string TWinMemoLines::Get(int Index) const {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  const HWND box = FOwner.Handle();
  const auto start = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(Index), 0);
  const auto length = SendMessageW(box, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  // EM_GETLINE takes the buffer's size in its first character.
  std::wstring line(static_cast<std::size_t>(std::max<LRESULT>(length, 1)) + 1, L'\0');
  // The buffer holds at least two characters, so the size fits even for an empty line.
  line[0] = static_cast<wchar_t>(line.size());
  const auto got = SendMessageW(box, EM_GETLINE, static_cast<WPARAM>(Index),
                                reinterpret_cast<LPARAM>(line.data()));
  // EM_GETLINE writes no terminator, so its count sets the length. The bound by length makes an
  // empty line come out empty.
  line.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, length)));
  return ToAnsi(line);
}

int TWinMemoLines::Add(std::string_view Text) {
  const HWND box = FOwner.Handle();
  const int count = Count();
  std::wstring addition = FromAnsi(Text);
  const int end = GetWindowTextLengthW(box);
  // After a last line without its break, the new line needs one before it.
  const std::wstring present = WindowText(box);
  // Adding "two" after "one" inserts "\r\ntwo\r\n"; after "one\r\n" it inserts just "two\r\n". An
  // empty box needs no break in front.
  if (count > 0 && !present.ends_with(L"\r\n")) {
    addition.insert(0, L"\r\n");
  }
  addition += L"\r\n";
  // An empty selection at the end turns the replacement into an append.
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
  SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(addition.c_str()));
  // Counted anew because a long addition may wrap: the result is the index of its last shown line.
  return Count() - 1;
}

void TWinMemoLines::Delete(int Index) {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  const HWND box = FOwner.Handle();
  const auto start = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(Index), 0);
  auto next = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(Index) + 1, 0);
  if (next < 0) {
    next = GetWindowTextLengthW(box);
  }
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(next));
  SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
}

void TWinMemoLines::Clear() {
  FOwner.Clear();
}

// --- Progress bar

namespace {

constexpr UINT_PTR ProgressSubclassId = 1;

}  // namespace

TWinProgressBar::TWinProgressBar(HWND Handle) : TWinControl(Handle) {
  SetWindowSubclass(Handle, PaintProc, ProgressSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

TWinProgressBar::~TWinProgressBar() {
  if (IsWindow(FHandle) != FALSE) {
    RemoveWindowSubclass(FHandle, PaintProc, ProgressSubclassId);
  }
}

LRESULT CALLBACK TWinProgressBar::PaintProc(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam,
                                            UINT_PTR /*Id*/, DWORD_PTR Data) {
  if (Message == WM_PAINT || Message == WM_PRINTCLIENT) {
    // The bar paints the new position itself as it takes it; what is left
    // of this paint then has nothing more to draw.
    reinterpret_cast<TWinProgressBar*>(Data)->ShowPending();
  } else if (Message == WM_NCDESTROY) {
    RemoveWindowSubclass(Bar, PaintProc, ProgressSubclassId);
  }
  return DefSubclassProc(Bar, Message, WParam, LParam);
}

void TWinProgressBar::ShowPending() {
  if (FPending) {
    const int position = *FPending;
    FPending.reset();
    SendMessageW(FHandle, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  }
}

int TWinProgressBar::Position() const {
  return FPending ? *FPending : static_cast<int>(SendMessageW(FHandle, PBM_GETPOS, 0, 0));
}

void TWinProgressBar::SetPosition(int Value) {
  // As the bar takes it: within its range.
  const int position = std::clamp(Value, Min(), std::max(Min(), Max()));
  if (position == Position()) {
    return;
  }
  FPending = position;
  InvalidateRect(FHandle, nullptr, FALSE);
}

int TWinProgressBar::Min() const {
  return static_cast<int>(SendMessageW(FHandle, PBM_GETRANGE, TRUE, 0));
}

void TWinProgressBar::SetMin(int Value) {
  ShowPending();
  SendMessageW(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(Value), Max());
}

int TWinProgressBar::Max() const {
  return static_cast<int>(SendMessageW(FHandle, PBM_GETRANGE, FALSE, 0));
}

void TWinProgressBar::SetMax(int Value) {
  ShowPending();
  SendMessageW(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(Min()), Value);
}

// --- Timer

TWinTimer::~TWinTimer() {
  if (FEnabled) {
    KillTimer(FOwner, FId);
  }
}

void TWinTimer::SetEnabled(bool Value) {
  FEnabled = Value;
  if (Value) {
    // Without a callback, Windows delivers WM_TIMER to FOwner under FId, and the owner's handling
    // has to lead to Tick.
    SetTimer(FOwner, FId, static_cast<UINT>(FInterval), nullptr);
  } else {
    KillTimer(FOwner, FId);
  }
}

void TWinTimer::SetInterval(int Milliseconds) {
  FInterval = Milliseconds;
  if (FEnabled) {
    // The same window and ID replace the running timer, so the new interval starts counting from
    // now. A stopped timer just keeps the value until it is enabled.
    SetTimer(FOwner, FId, static_cast<UINT>(FInterval), nullptr);
  }
}

void TWinTimer::Tick() {
  // KillTimer does not take back a WM_TIMER already queued, so a late one is dropped here.
  if (FEnabled) {
    Fire(OnTimer);
  }
}

// --- Window

TWinWindow::~TWinWindow() {
  if (FFont != nullptr) {
    DeleteObject(FFont);
  }
}

std::string TWinWindow::Caption() const {
  return ToAnsi(WindowText(FWindow));
}

void TWinWindow::SetCaption(std::string_view Value) {
  SetWindowTextW(FWindow, FromAnsi(Value).c_str());
}

std::string TWinWindow::FontName() const {
  return ToAnsi(FName);
}

void TWinWindow::SetFontName(std::string_view Value) {
  FName = FromAnsi(Value);
  Remake();
}

void TWinWindow::SetFontCharset(TFontCharset Value) {
  FCharset = Value;
  Remake();
}

void TWinWindow::SetFont(std::string_view Utf8Name, int Height, TFontCharset Charset) {
  // The name comes as UTF-8 here but as ANSI in SetFontName. All three values are set before the
  // one Remake, which spares fonts made from half of them.
  FName = FromUtf8(Utf8Name);
  FHeight = Height;
  FCharset = Charset;
  Remake();
}

void TWinWindow::Remake() {
  HFONT font = CreateFontW(FHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           static_cast<BYTE>(FCharset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FName.c_str());
  // The new font is handed out before the old one is deleted, since until then the controls still
  // draw with the old. FFont is null the first time.
  FApplyFont(font);
  if (FFont != nullptr) {
    DeleteObject(FFont);
  }
  FFont = font;
}

// --- Screen

void TWinScreen::SetCursor(TCursor Value) {
  FCursor = Value;
  // Shown at once: the thread may block before the mouse next moves.
  ::SetCursor(LoadCursorW(nullptr, Value == TCursor::crHourGlass ? IDC_WAIT : IDC_ARROW));
}

// --- Application

std::wstring ApplicationTitle() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit is cut and the full buffer size returned: 300 characters in a
    // buffer of 260 give 260, so the call is repeated with 520. A failure gives 0 and thus an
    // empty path.
    if (got < path.size()) {
      path.resize(got);
      break;
    }
    path.resize(path.size() * 2);
  }
  // wchar_t is a UTF-16 unit on Windows, so copying unit by unit loses nothing.
  const std::u16string title = ApplicationTitleFromPath(std::u16string(path.begin(), path.end()));
  return {title.begin(), title.end()};
}

std::string TWinApplication::Title() const {
  return ToAnsi(ApplicationTitle());
}

namespace {

// Owned by the window once it is on the screen. Before that (an error while
// the window is made) a box owned by the hidden window would have no
// taskbar button and could stay behind other windows: it stands alone then,
// in front, and still keeps the thread's windows from taking input.
int ShowBox(HWND Owner, std::string_view Text, UINT Kind) {
  const bool shown = Owner != nullptr && IsWindowVisible(Owner) != FALSE;
  return MessageBoxW(shown ? Owner : nullptr, FromAnsi(Text).c_str(), ApplicationTitle().c_str(),
                     Kind | (shown ? 0 : MB_TASKMODAL | MB_SETFOREGROUND));
}

}  // namespace

void TWinApplication::ShowMessage(std::string_view Text) {
  ShowBox(FOwner, Text, MB_OK);
}

void TWinApplication::ShowErrorBox(std::string_view Message) {
  ShowBox(FOwner, Message, MB_OK | MB_ICONERROR);
}

void TWinApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW has already removed the quit message, so it must be posted again with its exit
    // code, or the program would go on running.
    if (message.message == WM_QUIT) {
      // Left for the message loop, which ends the program.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    // Handlers run inside this call, so the caller's state may have changed when it returns.
    FDispatch(message);
  }
}

}  // namespace zandel::win32
