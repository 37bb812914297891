#pragma once
// The window's control interfaces over Qt widgets. Each adapter holds a
// widget it does not own (the widget tree owns it) and converts text at this
// edge. Changes the program makes never run EditNameChange: the combo box
// adapter tells them apart from the user's own.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/qt/owed_paints.h"
#include "app/qt/text_list_model.h"

namespace zandel::qt {

template <class TBase, class TWidget>
class TQtControl : public TBase {
 public:
  using WidgetType = TWidget;
  explicit TQtControl(TWidget* Widget) : FWidget(Widget) {}
  TWidget* Widget() const { return FWidget; }

  bool Enabled() const override { return FWidget->isEnabled(); }
  void SetEnabled(bool Value) override { FWidget->setEnabled(Value); }
  // The control's own flag, whatever its parents show.
  bool Visible() const override { return !FWidget->isHidden(); }
  void SetVisible(bool Value) override {
    FWidget->setVisible(Value);
    // Drawn above the controls it covers.
    if (Value) {
      FWidget->raise();
    }
  }
  // Painted before the program next waits, together with the other paints
  // owed then (owed_paints.h).
  void Repaint() override { TOwedPaints::Owe(FWidget); }
  void Invalidate() override { FWidget->update(); }
  void Update() override { TOwedPaints::Owe(FWidget); }

 protected:
  TWidget* FWidget;
};

class TQtLabel : public TQtControl<TLabel, QLabel> {
 public:
  using TQtControl::TQtControl;
  std::string Caption() const override;
  // The label sizes itself to its text; its left and top edges stay.
  void SetCaption(std::string_view Value) override;
};

// A click, by mouse, key or accelerator, fires OnClick.
class TQtButton : public TQtControl<TButton, QPushButton> {
 public:
  explicit TQtButton(QPushButton* Widget);
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
};

class TQtGroupBox : public TQtControl<TGroupBox, QGroupBox> {
 public:
  using TQtControl::TQtControl;
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
};

class TQtCheckBox : public TQtControl<TCheckBox, QCheckBox> {
 public:
  explicit TQtCheckBox(QCheckBox* Widget);
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
  bool Checked() const override { return FWidget->isChecked(); }
  void SetChecked(bool Value) override { FWidget->setChecked(Value); }
};

class TQtPanel : public TQtControl<TPanel, QFrame> {
 public:
  using TQtControl::TQtControl;
};

class TQtEdit : public TQtControl<TEdit, QLineEdit> {
 public:
  using TQtControl::TQtControl;
  std::string Text() const override;
  void SetText(std::string_view Value) override;
};

class TQtComboBox;

class TQtComboItems : public TStrings {
 public:
  explicit TQtComboItems(TQtComboBox& Owner) : FOwner(Owner) {}
  int Count() const override;
  std::string Get(int Index) const override;
  int Add(std::string_view Text) override;
  void Delete(int Index) override;
  void Clear() override;
  // Entries added in between reach the widget together, in one insertion.
  void BeginUpdate() override { ++FUpdates; }
  void EndUpdate() override;

 private:
  friend class TQtComboBox;
  void Flush() const;

  TQtComboBox& FOwner;
  int FUpdates = 0;
};

// An editable drop-down list; OnChange as the interface says.
class TQtComboBox : public TQtControl<TComboBox, QComboBox> {
 public:
  explicit TQtComboBox(QComboBox* Widget);
  std::string Text() const override;
  void SetText(std::string_view Value) override;
  TStrings& Items() override { return FItems; }
  int ItemIndex() const override;
  void SetItemIndex(int Index) override;

 private:
  friend class TQtComboItems;
  // Runs a change of the program's with the user-change signal muted, and
  // puts the edit text back when the change would have replaced it.
  void ProgramChange(const std::function<void()>& Change, bool KeepText);

  TQtComboItems FItems{*this};
  // The widget's items, held compactly: a child of the widget.
  TTextListModel* FModel;
  int FProgramChanges = 0;
  bool FTyped = false;  // the text was typed since the last selection
};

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

class TQtProgressBar : public TQtControl<TProgressBar, QProgressBar> {
 public:
  using TQtControl::TQtControl;
  int Position() const override { return FWidget->value(); }
  // Qt's bar paints itself at once on every new value; here it is marked
  // for painting like any other change, and Repaint owes its paint.
  void SetPosition(int Value) override {
    FWidget->setUpdatesEnabled(false);
    FWidget->setValue(Value);
    FWidget->setUpdatesEnabled(true);
  }
  int Min() const override { return FWidget->minimum(); }
  void SetMin(int Value) override { FWidget->setMinimum(Value); }
  int Max() const override { return FWidget->maximum(); }
  void SetMax(int Value) override { FWidget->setMaximum(Value); }
};

class TQtTimer : public TTimer {
 public:
  explicit TQtTimer(QTimer* Timer);
  bool Enabled() const override { return FTimer->isActive(); }
  void SetEnabled(bool Value) override;
  int Interval() const override { return FTimer->interval(); }
  void SetInterval(int Milliseconds) override { FTimer->setInterval(Milliseconds); }

 private:
  QTimer* FTimer;
};

// Set true on a control whose font does not follow the window's.
inline constexpr const char* OwnFontProperty = "zandelOwnFont";

// The window's title and font. The font's name is looked up with fallbacks
// (FontFamilies) so that a name the machine lacks still gives a near font.
class TQtWindow : public TFormWindow {
 public:
  explicit TQtWindow(QWidget* Window) : FWindow(Window) {}
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
  std::string FontName() const override;
  void SetFontName(std::string_view Value) override;
  TFontCharset FontCharset() const override { return FCharset; }
  // Qt picks glyphs per character; the character set is kept for the record.
  void SetFontCharset(TFontCharset Value) override { FCharset = Value; }

 private:
  QWidget* FWindow;
  TFontCharset FCharset = TFontCharset::ANSI_CHARSET;
};

// The families tried for a font name, the name first: Windows font names
// fall back to fonts a Linux desktop has, Korean ones to an installed Korean
// font.
QStringList FontFamilies(const QString& Name);

class TQtScreen : public TScreen {
 public:
  TCursor Cursor() const override { return FCursor; }
  void SetCursor(TCursor Value) override;

 private:
  TCursor FCursor = TCursor::crDefault;
};

class TQtApplication : public TApplication {
 public:
  std::string Title() const override;
  void ShowMessage(std::string_view Text) override;
  void ShowErrorBox(std::string_view Message) override;
  void ProcessMessages() override;
};

}  // namespace zandel::qt
