#include "app/qt/qt_memo.h"

#include <QEvent>
#include <QTextLayout>
#include <QTextOption>
#include <utility>

#include "app/form/memo_lines.h"
#include "app/qt/qt_text.h"
#include "profiles/errors.h"

namespace zandel::qt {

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
    return QObject::eventFilter(Watched, Event);
  }

 private:
  TQtMemo& FOwner;
};

TQtMemo::TQtMemo(QPlainTextEdit* Widget)
    : TQtControl(Widget), FShowFilter(std::make_unique<TShowFilter>(*this)), FGuard(Widget) {
  // Focus events arrive at the widget itself, paint events at its viewport, so the filter watches
  // both.
  Widget->installEventFilter(FShowFilter.get());
  Widget->viewport()->installEventFilter(FShowFilter.get());
  FLines.FLines = {"Memo1"};
  ShowLines();
  ShowPending();
}

TQtMemo::~TQtMemo() {
  // FGuard turns null when the widget is destroyed first; then there is nothing to detach from.
  if (FGuard) {
    FGuard->removeEventFilter(FShowFilter.get());
    FGuard->viewport()->removeEventFilter(FShowFilter.get());
  }
}

void TQtMemo::Clear() {
  // An uncut text left here would come back at the next CutLines.
  FUncut.reset();
  FLines.FLines.clear();
  ShowLines();
}

void TQtMemo::SetText(std::string_view Value) {
  // Cut into lines when they are read, with the width and font of now.
  FUncut = std::string(Value);
  FWrapFont = FWidget->font();
  // The room left for text: a box 425 wide with a frame of 1 and a document margin of 4 wraps at
  // 415.
  FWrapWidth =
      FWidget->width() - 2 * FWidget->frameWidth() - 2 * FWidget->document()->documentMargin();
  // CutLines appends, so the lines of the previous text must go now.
  FLines.FLines.clear();
  FPendingText = *FUncut;
  FPending = TPending::Text;
}

std::string TQtMemo::Text() const {
  std::string text;
  // A break made by wrapping gets a line end too, so a long line comes back as several.
  for (const std::string& line : CutLines()) {
    text += line + "\r\n";
  }
  return text;
}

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
  FPending = TPending::Lines;
}

void TQtMemo::ShowPending() {
  // Taken before the widget changes, so an event arriving meanwhile finds nothing pending.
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
  // An empty line stays one empty entry, which keeps blank lines in the text.
  if (text.isEmpty()) {
    return {std::string()};
  }
  QTextLayout layout(text, FWrapFont);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<std::string> parts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides how much text the line takes, so it is set before the line's length is
    // read.
    line.setLineWidth(FWrapWidth);
    parts.push_back(ToAnsi(text.mid(line.textStart(), line.textLength())));
  }
  layout.endLayout();
  return parts;
}

int TQtMemoLines::Count() const {
  return static_cast<int>(FOwner.CutLines().size());
}

std::string TQtMemoLines::Get(int Index) const {
  // Count cuts a text still uncut, so FLines is complete when it is indexed below.
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  return FLines[static_cast<std::size_t>(Index)];
}

int TQtMemoLines::Add(std::string_view Text) {
  // The text becomes one entry as it stands; it is not split or wrapped.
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

}  // namespace zandel::qt
