#include "app/qt/qt_combo_box.h"

#include <QLineEdit>

#include "app/qt/qt_text.h"
#include "profiles/errors.h"

namespace zandel::qt {

TQtComboBox::TQtComboBox(QComboBox* Widget)
    : TQtControl(Widget), FModel(new TTextListModel(Widget)) {
  Widget->setModel(FModel);
  // The box keeps its designed size; measuring every entry for a size hint
  // would read a list of a million names.
  Widget->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The user's changes are typing and picking an entry (the one already shown
  // included, which changes no text); the program's changes emit neither.
  QObject::connect(Widget->lineEdit(), &QLineEdit::textEdited, [this] {
    // What is typed names no entry, and the list highlights none.
    if (FWidget->currentIndex() != -1) {
      QLineEdit* edit = FWidget->lineEdit();
      const int cursor = edit->cursorPosition();
      KeepingText([this] { FWidget->setCurrentIndex(-1); });
      edit->setCursorPosition(cursor);
    }
    FireEvent(OnChange);
  });
  QObject::connect(Widget, &QComboBox::activated, [this] { FireEvent(OnChange); });
}

void TQtComboBox::KeepingText(const std::function<void()>& Change) {
  const QString text = FWidget->currentText();
  Change();
  if (FWidget->currentText() != text) {
    FWidget->setEditText(text);
  }
}

std::string TQtComboBox::Text() const {
  return ToAnsi(FWidget->currentText());
}

void TQtComboBox::SetText(std::string_view Value) {
  FWidget->setEditText(FromAnsi(Value));
}

std::string TQtComboBox::TextOriginal() const {
  return OriginalOf(FWidget->currentText());
}

void TQtComboBox::SetTextOriginal(std::string_view Value, std::string_view Original) {
  FWidget->setEditText(Original.empty() ? FromAnsi(Value) : FromOriginal(Original));
}

int TQtComboBox::ItemIndex() const {
  return FWidget->currentIndex();
}

void TQtComboBox::SetItemIndex(int Index) {
  FItems.Flush();
  if (Index >= 0 && Index < FWidget->count()) {
    FWidget->setCurrentIndex(Index);
    // The text shows the entry even when it was selected already.
    FWidget->setEditText(FWidget->itemText(Index));
  } else {
    FWidget->setCurrentIndex(-1);
    FWidget->setEditText(QString());
  }
}

int TQtComboItems::Count() const {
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
  return AddOriginal(Text, {});
}

int TQtComboItems::AddOriginal(std::string_view Text, std::string_view Original) {
  FOwner.FModel->Append(Text, Original);
  const int index = Count() - 1;
  if (FUpdates == 0) {
    Flush();
  }
  return index;
}

void TQtComboItems::EndUpdate() {
  if (FUpdates > 0 && --FUpdates == 0) {
    Flush();
  }
}

void TQtComboItems::Reserve(int Count, std::size_t Bytes) {
  FOwner.FModel->Reserve(Count, Bytes);
}

void TQtComboItems::Flush() const {
  TTextListModel& model = *FOwner.FModel;
  if (model.rowCount() == model.Count()) {
    return;
  }
  QComboBox* box = FOwner.FWidget;
  const int selected = box->currentIndex();
  // Qt selects the first entry added to an empty list; the list's owner
  // did not ask for that.
  FOwner.KeepingText([&] {
    model.Announce();
    if (box->currentIndex() != selected) {
      box->setCurrentIndex(selected);
    }
  });
}

void TQtComboItems::Delete(int Index) {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  Flush();
  QComboBox* box = FOwner.FWidget;
  const int selected = box->currentIndex();
  FOwner.KeepingText([&] {
    box->removeItem(Index);
    // Deleting the selected entry selects none rather than its neighbour.
    if (Index == selected) {
      box->setCurrentIndex(-1);
    }
  });
}

void TQtComboItems::Clear() {
  FOwner.FModel->DropUnannounced();
  FOwner.KeepingText([&] { FOwner.FWidget->clear(); });
}

}  // namespace zandel::qt
