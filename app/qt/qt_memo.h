#pragma once
// A multi-line memo over a QPlainTextEdit. Its lines are the text cut at its
// line ends and each line wrapped at words to the box's inner width in its
// font, as the box shows them.

#include <QPlainTextEdit>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

class TQtMemo;

class TQtMemoLines : public TStrings {
 public:
  explicit TQtMemoLines(TQtMemo& Owner) : FOwner(Owner) {}
  int Count() const override { return static_cast<int>(FLines.size()); }
  std::string Get(int Index) const override;
  int Add(std::string_view Text) override;
  void Delete(int Index) override;
  void Clear() override;

 private:
  friend class TQtMemo;
  TQtMemo& FOwner;
  std::vector<std::string> FLines;
};

class TQtMemo : public TQtControl<TMemo, QPlainTextEdit> {
 public:
  explicit TQtMemo(QPlainTextEdit* Widget);
  void Clear() override;
  void SetText(std::string_view Value) override;
  std::string Text() const override;
  TStrings& Lines() override { return FLines; }

 private:
  friend class TQtMemoLines;
  // Shows the lines held, one per paragraph.
  void ShowLines();
  std::vector<std::string> WrapLine(const std::string& Line) const;

  TQtMemoLines FLines{*this};
};

}  // namespace zandel::qt
