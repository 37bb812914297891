#include "app/qt/qt_combo_box.h"

#include <QLineEdit>

#include "app/qt/qt_text.h"
#include "profiles/errors.h"

namespace zandel::qt {

TQtComboBox::TQtComboBox(QComboBox* Widget) : TQtControl(Widget) {
  // Typing leaves no entry selected; picking one selects it.
  QObject::connect(Widget->lineEdit(), &QLineEdit::textEdited, [this] { FTyped = true; });
  QObject::connect(Widget, &QComboBox::activated, [this] { FTyped = false; });
  QObject::connect(Widget, &QComboBox::currentIndexChanged, [this] {
    if (FProgramChanges == 0) {
      FTyped = false;
    }
  });
  QObject::connect(Widget, &QComboBox::editTextChanged, [this] {
    if (FProgramChanges == 0) {
      FireEvent(OnChange);
    }
  });
}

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
  ProgramChange([&] { FWidget->setEditText(text); }, false);
}

int TQtComboBox::ItemIndex() const {
  return FTyped ? -1 : FWidget->currentIndex();
}

void TQtComboBox::SetItemIndex(int Index) {
  FItems.Flush();
  ProgramChange(
      [&] {
        if (Index >= 0 && Index < FWidget->count()) {
          FWidget->setCurrentIndex(Index);
          // The text shows the entry even when it was selected already.
          FWidget->setEditText(FWidget->itemText(Index));
        } else {
          FWidget->setCurrentIndex(-1);
          FWidget->setEditText(QString());
        }
      },
      false);
  FTyped = false;
}

int TQtComboItems::Count() const {
  return FOwner.FWidget->count() + static_cast<int>(FPending.size());
}

std::string TQtComboItems::Get(int Index) const {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
  Flush();
  return ToAnsi(FOwner.FWidget->itemText(Index));
}

int TQtComboItems::Add(std::string_view Text) {
  FPending << FromAnsi(Text);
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

void TQtComboItems::Flush() const {
  if (FPending.isEmpty()) {
    return;
  }
  QComboBox* box = FOwner.FWidget;
  const int selected = box->currentIndex();
  // Qt selects the first entry added to an empty list; the list's owner
  // did not ask for that.
  FOwner.ProgramChange(
      [&] {
        box->addItems(FPending);
        if (box->currentIndex() != selected) {
          box->setCurrentIndex(selected);
        }
      },
      true);
  FPending.clear();
}

void TQtComboItems::Delete(int Index) {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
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
  FPending.clear();
  FOwner.ProgramChange([&] { FOwner.FWidget->clear(); }, true);
}

}  // namespace zandel::qt
