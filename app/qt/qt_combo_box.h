#pragma once
// An editable drop-down list over an editable QComboBox; OnChange as the
// interface says: Qt tells the user's typing and picking apart from the
// program's changes. Typing leaves no entry selected.

#include <QComboBox>
#include <functional>
#include <string>
#include <string_view>

#include "app/form/controls.h"
#include "app/qt/qt_control.h"
#include "app/qt/text_list_model.h"

namespace zandel::qt {

class TQtComboBox;

class TQtComboItems : public TStrings {
 public:
  explicit TQtComboItems(TQtComboBox& Owner) : FOwner(Owner) {}
  int Count() const override;
  std::string Get(int Index) const override;
  int Add(std::string_view Text) override;
  int AddOriginal(std::string_view Text, std::string_view Original) override;
  void Delete(int Index) override;
  void Clear() override;
  // Entries added in between reach the widget together, in one insertion.
  void BeginUpdate() override { ++FUpdates; }
  void EndUpdate() override;
  void Reserve(int Count, std::size_t Bytes) override;

 private:
  friend class TQtComboBox;
  void Flush() const;

  TQtComboBox& FOwner;
  int FUpdates = 0;
};

class TQtComboBox : public TQtControl<TComboBox, QComboBox> {
 public:
  explicit TQtComboBox(QComboBox* Widget);
  std::string Text() const override;
  void SetText(std::string_view Value) override;
  std::string TextOriginal() const override;
  void SetTextOriginal(std::string_view Value, std::string_view Original) override;
  TStrings& Items() override { return FItems; }
  int ItemIndex() const override;
  void SetItemIndex(int Index) override;

 private:
  friend class TQtComboItems;
  // Runs a change of the list or the selection and puts the edit text back
  // when the change would have replaced it.
  void KeepingText(const std::function<void()>& Change);

  TQtComboItems FItems{*this};
  // The widget's items, held compactly: a child of the widget.
  TTextListModel* FModel;
};

}  // namespace zandel::qt
