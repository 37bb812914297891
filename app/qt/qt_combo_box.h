#pragma once
// An editable drop-down list over an editable QComboBox; OnChange as the
// interface says. Changes the program makes never fire it: the adapter tells
// them apart from the user's own.

#include <QComboBox>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "app/qt/qt_control.h"

namespace zandel::qt {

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
  mutable QStringList FPending;
};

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
  int FProgramChanges = 0;
  bool FTyped = false;  // the text was typed since the last selection
};

}  // namespace zandel::qt
