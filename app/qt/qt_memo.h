#pragma once
// A multi-line memo over a QPlainTextEdit. Its lines are the text cut at its
// line ends and each line wrapped at words to the box's inner width in its
// font, as the box shows them.

#include <QFont>
#include <QPlainTextEdit>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

// The memo's lines as the box shows them: the text cut at its line ends and
// each line wrapped at words to the box's inner width in its font. The box
// lies outside the window, so nothing of a text set is laid out until it is
// asked for: the lines when they are read (wrapped at the width and in the
// font the box had when the text was set), the widget's own text when the
// widget is painted or takes the focus.
class TQtMemo;

class TQtMemoLines : public TStrings {
 public:
  explicit TQtMemoLines(TQtMemo& Owner) : FOwner(Owner) {}
  int Count() const override;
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
  ~TQtMemo() override;
  TQtMemo(const TQtMemo&) = delete;
  TQtMemo& operator=(const TQtMemo&) = delete;
  void Clear() override;
  void SetText(std::string_view Value) override;
  std::string Text() const override;
  TStrings& Lines() override { return FLines; }

 private:
  friend class TQtMemoLines;
  class TShowFilter;
  // The lines, a text set being cut first.
  std::vector<std::string>& CutLines() const;
  // The widget is to show the lines held, one per paragraph.
  void ShowLines();
  // Gives the widget what it is to show.
  void ShowPending();
  std::vector<std::string> WrapLine(const std::string& Line) const;

  mutable TQtMemoLines FLines{*this};
  mutable std::optional<std::string> FUncut;  // set, not cut into lines yet
  QFont FWrapFont;
  qreal FWrapWidth = 0;
  enum class TPending : std::uint8_t { None, Text, Lines };
  TPending FPending = TPending::None;
  std::string FPendingText;  // for TPending::Text
  std::unique_ptr<TShowFilter> FShowFilter;
  QPointer<QPlainTextEdit> FGuard;  // the widget may go first
};

}  // namespace zandel::qt
