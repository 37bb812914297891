#include "app/qt/qt_memo.h"

#include <QTextLayout>
#include <QTextOption>

#include "app/memo_lines.h"
#include "app/qt/qt_text.h"
#include "profiles/errors.h"

namespace zandel::qt {

TQtMemo::TQtMemo(QPlainTextEdit* Widget) : TQtControl(Widget) {
  FLines.FLines = {"Memo1"};
  ShowLines();
}

void TQtMemo::Clear() {
  FLines.FLines.clear();
  ShowLines();
}

void TQtMemo::SetText(std::string_view Value) {
  FLines.FLines.clear();
  for (const std::string& line : SplitMemoLines(Value)) {
    for (std::string& part : WrapLine(line)) {
      FLines.FLines.push_back(std::move(part));
    }
  }
  FWidget->setPlainText(FromAnsi(Value));
}

std::string TQtMemo::Text() const {
  std::string text;
  for (const std::string& line : FLines.FLines) {
    text += line + "\r\n";
  }
  return text;
}

void TQtMemo::ShowLines() {
  QStringList lines;
  for (const std::string& line : FLines.FLines) {
    lines << FromAnsi(line);
  }
  FWidget->setPlainText(lines.join(u'\n'));
}

std::vector<std::string> TQtMemo::WrapLine(const std::string& Line) const {
  const QString text = FromAnsi(Line);
  if (text.isEmpty()) {
    return {std::string()};
  }
  const qreal width =
      FWidget->width() - 2 * FWidget->frameWidth() - 2 * FWidget->document()->documentMargin();
  QTextLayout layout(text, FWidget->font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<std::string> parts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    parts.push_back(ToAnsi(text.mid(line.textStart(), line.textLength())));
  }
  layout.endLayout();
  return parts;
}

std::string TQtMemoLines::Get(int Index) const {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  return FLines[static_cast<std::size_t>(Index)];
}

int TQtMemoLines::Add(std::string_view Text) {
  FLines.emplace_back(Text);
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
