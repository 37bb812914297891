/*
 * Puts the program's control interface over Qt widgets, converting text between the ANSI code page
 * and Qt's strings at each crossing. Captions and plain edits go straight to the widget, while the
 * combo box and the memo keep contents of their own and bring the widget up to date later. Combo
 * entries wait in a model until they are announced together; memo text is cut into lines when read
 * and laid out when painted or focused. Signal connections capture the adapter's address, so an
 * adapter must not move once constructed.
 */
#include "app/qt/qt_controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <utility>

#include "app/escaped_error.h"
#include "app/memo_lines.h"
#include "app/qt/qt_text.h"
#include "platform/codepage.h"
#include "profiles/errors.h"

namespace zandel::qt {

std::string TQtLabel::Caption() const {
  return ToAnsi(FWidget->text());
}

void TQtLabel::SetCaption(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
  // The label is resized to its new text; otherwise a longer caption would be cut off at the old
  // width.
  FWidget->adjustSize();
}

namespace {

void Fire(const std::function<void()>& Event) {
  if (Event) {
    Event();
  }
}

}  // namespace

TQtButton::TQtButton(QPushButton* Widget) : TQtControl(Widget) {
  QObject::connect(Widget, &QPushButton::clicked, [this] { Fire(OnClick); });
}

std::string TQtButton::Caption() const {
  return ToAnsi(FWidget->text());
}

void TQtButton::SetCaption(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
}

std::string TQtGroupBox::Caption() const {
  return ToAnsi(FWidget->title());
}

void TQtGroupBox::SetCaption(std::string_view Value) {
  FWidget->setTitle(FromAnsi(Value));
}

TQtCheckBox::TQtCheckBox(QCheckBox* Widget) : TQtControl(Widget) {
  // clicked, unlike toggled, is the user's alone.
  QObject::connect(Widget, &QCheckBox::clicked, [this] { Fire(OnClick); });
}

std::string TQtCheckBox::Caption() const {
  return ToAnsi(FWidget->text());
}

void TQtCheckBox::SetCaption(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
}

std::string TQtEdit::Text() const {
  return ToAnsi(FWidget->text());
}

void TQtEdit::SetText(std::string_view Value) {
  FWidget->setText(FromAnsi(Value));
}

// --- Combo box

TQtComboBox::TQtComboBox(QComboBox* Widget)
    : TQtControl(Widget), FModel(new TTextListModel(Widget)) {
  // The model is the widget's child, so the widget deletes it; the adapter only points to it.
  Widget->setModel(FModel);
  // The box keeps its designed size; measuring every entry for a size hint
  // would read a list of a million names.
  Widget->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Typing leaves no entry selected; picking one selects it.
  QObject::connect(Widget->lineEdit(), &QLineEdit::textEdited, [this] { FTyped = true; });
  QObject::connect(Widget, &QComboBox::activated, [this] { FTyped = false; });
  // A change of index outside ProgramChange is a pick by the user. The program's own changes are
  // passed over here, so that adding or deleting entries does not undo the typed state.
  QObject::connect(Widget, &QComboBox::currentIndexChanged, [this] {
    if (FProgramChanges == 0) {
      FTyped = false;
    }
  });
  QObject::connect(Widget, &QComboBox::editTextChanged, [this] {
    if (FProgramChanges == 0) {
      Fire(OnChange);
    }
  });
}

// Runs a change with OnChange held back. The counter, rather than a flag, lets one change run
// inside another: it goes 0, 1, 2, 1, 0, and events fire again only at 0. The old text is put back
// before the count drops, so restoring it is silent too.
void TQtComboBox::ProgramChange(const std::function<void()>& Change, bool KeepText) {
  const QString text = FWidget->currentText();
  ++FProgramChanges;
  Change();
  if (KeepText && FWidget->currentText() != text) {
    FWidget->setEditText(text);
  }
  --FProgramChanges;
}

std::string TQtComboBox::Text() const {
  return ToAnsi(FWidget->currentText());
}

void TQtComboBox::SetText(std::string_view Value) {
  const QString text = FromAnsi(Value);
  // The new text is itself the change, so nothing is kept. The selected index and the typed state
  // stay as they were.
  ProgramChange([&] { FWidget->setEditText(text); }, false);
}

int TQtComboBox::ItemIndex() const {
  // After typing, the widget may still hold the index of the last picked entry, say 3; callers get
  // -1 because the text no longer stands for that entry.
  return FTyped ? -1 : FWidget->currentIndex();
}

void TQtComboBox::SetItemIndex(int Index) {
  // Entries still waiting are not in the widget's count. With five added inside an update and none
  // announced, index 3 would be compared with 0 and clear the box instead of selecting.
  FItems.Flush();
  ProgramChange(
      [&] {
        if (Index >= 0 && Index < FWidget->count()) {
          FWidget->setCurrentIndex(Index);
          // The text shows the entry even when it was selected already.
          FWidget->setEditText(FWidget->itemText(Index));
        } else {
          // An index out of range, -1 included, clears both the selection and the text.
          FWidget->setCurrentIndex(-1);
          FWidget->setEditText(QString());
        }
      },
      false);
  // Reset by hand, because the index signal is ignored during a program change.
  FTyped = false;
}

int TQtComboItems::Count() const {
  // Counts the entries not yet announced too, so it can run ahead of the widget's own count during
  // an update.
  return FOwner.FModel->Count();
}

std::string TQtComboItems::Get(int Index) const {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  // The text as Qt shows it, so that a byte the code page cannot show reads
  // back as the widget has it.
  return ToAnsi(FromAnsi(FOwner.FModel->Entry(Index)));
}

int TQtComboItems::Add(std::string_view Text) {
  FOwner.FModel->Append(Text);
  const int index = Count() - 1;
  // Outside an update each entry is announced at once; inside one it waits for the outermost
  // EndUpdate.
  if (FUpdates == 0) {
    Flush();
  }
  return index;
}

void TQtComboItems::EndUpdate() {
  // With two updates open, the first end takes the count from 2 to 1 and announces nothing; the
  // second reaches 0 and flushes. An end without a begin is ignored.
  if (FUpdates > 0 && --FUpdates == 0) {
    Flush();
  }
}

void TQtComboItems::Flush() const {
  TTextListModel& model = *FOwner.FModel;
  // Equal counts mean the widget already knows every entry, so the selection and text need no
  // care.
  if (model.rowCount() == model.Count()) {
    return;
  }
  QComboBox* box = FOwner.FWidget;
  const int selected = box->currentIndex();
  // Qt selects the first entry added to an empty list; the list's owner
  // did not ask for that.
  FOwner.ProgramChange(
      [&] {
        model.Announce();
        if (box->currentIndex() != selected) {
          box->setCurrentIndex(selected);
        }
      },
      true);
}

void TQtComboItems::Delete(int Index) {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  // The widget can remove only rows it knows, so waiting entries are announced before the row is
  // taken out.
  Flush();
  QComboBox* box = FOwner.FWidget;
  const int selected = box->currentIndex();
  FOwner.ProgramChange(
      [&] {
        box->removeItem(Index);
        // Deleting the selected entry selects none rather than its neighbour.
        if (Index == selected) {
          box->setCurrentIndex(-1);
        }
      },
      true);
}

void TQtComboItems::Clear() {
  // Waiting entries are dropped first and the announced rows then go through the widget. Clearing
  // the widget would also empty its edit text, which ProgramChange puts back.
  FOwner.FModel->DropUnannounced();
  FOwner.ProgramChange([&] { FOwner.FWidget->clear(); }, true);
}

// --- Memo

// Lays the text out at the last moment: when the box is painted (it never
// is while it lies outside the window) or takes the focus.
class TQtMemo::TShowFilter final : public QObject {
 public:
  explicit TShowFilter(TQtMemo& Owner) : FOwner(Owner) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint || Event->type() == QEvent::FocusIn) {
      FOwner.ShowPending();
    }
    // The event goes on to the widget, which then paints or takes the focus with the new text in
    // place.
    return QObject::eventFilter(Watched, Event);
  }

 private:
  TQtMemo& FOwner;
};

TQtMemo::TQtMemo(QPlainTextEdit* Widget)
    : TQtControl(Widget), FShowFilter(std::make_unique<TShowFilter>(*this)), FGuard(Widget) {
  Widget->installEventFilter(FShowFilter.get());
  // A QPlainTextEdit paints on its viewport but takes the focus itself, so both are watched.
  Widget->viewport()->installEventFilter(FShowFilter.get());
  FLines.FLines = {"Memo1"};
  ShowLines();
  ShowPending();
}

TQtMemo::~TQtMemo() {
  // The widget may have been destroyed before the adapter, and then there is nothing to detach
  // from.
  if (FGuard) {
    FGuard->removeEventFilter(FShowFilter.get());
    FGuard->viewport()->removeEventFilter(FShowFilter.get());
  }
}

void TQtMemo::Clear() {
  // Without this, the next read would cut the old text and bring its lines back.
  FUncut.reset();
  FLines.FLines.clear();
  ShowLines();
}

void TQtMemo::SetText(std::string_view Value) {
  // Cut into lines when they are read, with the width and font of now.
  FUncut = std::string(Value);
  FWrapFont = FWidget->font();
  // What remains for text between the frame and the document margins: a width of 300 with a frame
  // of 1 and a margin of 4 gives 300 - 2 - 8 = 290.
  FWrapWidth =
      FWidget->width() - 2 * FWidget->frameWidth() - 2 * FWidget->document()->documentMargin();
  FLines.FLines.clear();
  // The uncut text is kept for showing as well, so a memo that is only looked at is never cut by
  // WrapLine.
  FPendingText = *FUncut;
  FPending = TPending::Text;
}

std::string TQtMemo::Text() const {
  std::string text;
  for (const std::string& line : CutLines()) {
    // Every line gets an ending, the last one too: lines "a" and "b" give "a\r\nb\r\n". A wrapped
    // line comes back as several.
    text += line + "\r\n";
  }
  return text;
}

// Turns text from SetText into lines on the first read and returns the list for changing. FUncut
// is then reset, so later calls do not append the same lines again. Code that needs the complete
// list must come through here first.
std::vector<std::string>& TQtMemo::CutLines() const {
  if (FUncut) {
    for (const std::string& line : SplitMemoLines(*FUncut)) {
      for (std::string& part : WrapLine(line)) {
        FLines.FLines.push_back(std::move(part));
      }
    }
    FUncut.reset();
  }
  return FLines.FLines;
}

void TQtMemo::ShowLines() {
  // Overrides a pending whole text, which lacks the changes made to the lines since. Several
  // changes before a paint cost one layout.
  FPending = TPending::Lines;
}

void TQtMemo::ShowPending() {
  // The state is cleared before the widget is filled, so an event raised by setPlainText finds
  // nothing pending.
  const TPending pending = std::exchange(FPending, TPending::None);
  if (pending == TPending::Text) {
    FWidget->setPlainText(FromAnsi(std::exchange(FPendingText, {})));
  } else if (pending == TPending::Lines) {
    QStringList lines;
    for (const std::string& line : CutLines()) {
      lines << FromAnsi(line);
    }
    FWidget->setPlainText(lines.join(u'\n'));
  }
}

std::vector<std::string> TQtMemo::WrapLine(const std::string& Line) const {
  const QString text = FromAnsi(Line);
  if (text.isEmpty()) {
    // An empty line must yield one empty part, or blank lines would vanish from the memo.
    return {std::string()};
  }
  QTextLayout layout(text, FWrapFont);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<std::string> parts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(FWrapWidth);
    // Start and length index the whole line: ten characters broken after six give mid(0, 6) and
    // mid(6, 4).
    parts.push_back(ToAnsi(text.mid(line.textStart(), line.textLength())));
  }
  layout.endLayout();
  return parts;
}

int TQtMemoLines::Count() const {
  // Counting cuts any waiting text, which Get and Delete rely on: their range check fills FLines
  // before they index it.
  return static_cast<int>(FOwner.CutLines().size());
}

std::string TQtMemoLines::Get(int Index) const {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  return FLines[static_cast<std::size_t>(Index)];
}

int TQtMemoLines::Add(std::string_view Text) {
  // Cutting first places the new line after the text set before it.
  FOwner.CutLines().emplace_back(Text);
  FOwner.ShowLines();
  return Count() - 1;
}

void TQtMemoLines::Delete(int Index) {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  FLines.erase(FLines.begin() + Index);
  FOwner.ShowLines();
}

void TQtMemoLines::Clear() {
  FOwner.Clear();
}

// --- Timer, window, screen, application

TQtTimer::TQtTimer(QTimer* Timer) : FTimer(Timer) {
  QObject::connect(Timer, &QTimer::timeout, [this] { Fire(OnTimer); });
}

void TQtTimer::SetEnabled(bool Value) {
  if (Value) {
    // Starting a timer that is already running begins its interval afresh.
    FTimer->start();
  } else {
    FTimer->stop();
  }
}

std::string TQtWindow::Caption() const {
  return ToAnsi(FWindow->windowTitle());
}

void TQtWindow::SetCaption(std::string_view Value) {
  FWindow->setWindowTitle(FromAnsi(Value));
}

std::string TQtWindow::FontName() const {
  const QStringList families = FWindow->font().families();
  // SetFontName stores a list of fallbacks with the requested name first, so the first family is
  // the name that was asked for.
  return ToAnsi(families.isEmpty() ? FWindow->font().family() : families.first());
}

void TQtWindow::SetFontName(std::string_view Value) {
  const QStringList families = FontFamilies(FromAnsi(Value));
  QFont font = FWindow->font();
  font.setFamilies(families);
  FWindow->setFont(font);
  // A widget with a style sheet no longer takes its parent's font, so each
  // control is told; those with a font of their own keep it.
  for (QWidget* child : FWindow->findChildren<QWidget*>()) {
    if (child->property(OwnFontProperty).toBool()) {
      continue;
    }
    QFont childFont = child->font();
    childFont.setFamilies(families);
    child->setFont(childFont);
  }
}

QStringList FontFamilies(const QString& Name) {
  static const QStringList korean = {QStringLiteral("NanumGothicCoding"),
                                     QStringLiteral("NanumGothic"),
                                     QStringLiteral("Noto Sans CJK KR"), QStringLiteral("UnDotum")};
  static const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                   QStringLiteral("Arial")};
  QStringList families{Name};
  if (Name == QStringLiteral("굴림체") || Name == QStringLiteral("GulimChe")) {
    families << QStringLiteral("GulimChe") << korean;
  } else {
    families << sans;
  }
  // Hangul in an English caption still finds its glyphs.
  families << korean;
  // Keeps the first of each name, so the order of preference holds. "GulimChe" collects ten names
  // here and leaves five: itself and the four Korean fallbacks.
  families.removeDuplicates();
  return families;
}

void TQtScreen::SetCursor(TCursor Value) {
  // Qt stacks override cursors. A repeated hourglass would push a second one, and the single
  // restore would then leave the wait cursor showing.
  if (Value == FCursor) {
    return;
  }
  if (Value == TCursor::crHourGlass) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  FCursor = Value;
}

std::string TQtApplication::Title() const {
  return platform::Utf16ToAnsi(
      ApplicationTitleFromPath(QCoreApplication::applicationFilePath().toStdU16String()));
}

namespace {

void ShowBox(QMessageBox::Icon Icon, const std::string& Title, std::string_view Text) {
  // The box's own event loop paints what is owed.
  TOwedPaints::Forget();
  QMessageBox box(Icon, FromAnsi(Title), FromAnsi(Text), QMessageBox::Ok);
  box.setObjectName(Icon == QMessageBox::Critical ? QStringLiteral("ErrorBox")
                                                  : QStringLiteral("MessageBox"));
  // Blocks until the box is closed but runs an event loop meanwhile, so timers and other events
  // still reach their handlers.
  box.exec();
}

}  // namespace

void TQtApplication::ShowMessage(std::string_view Text) {
  ShowBox(QMessageBox::NoIcon, Title(), Text);
}

void TQtApplication::ShowErrorBox(std::string_view Message) {
  ShowBox(QMessageBox::Critical, Title(), Message);
}

void TQtApplication::ProcessMessages() {
  TOwedPaints::Forget();
  // User input is handled too, so a handler may run inside whatever called this.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace zandel::qt
