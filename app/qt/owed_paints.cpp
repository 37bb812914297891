#include "app/qt/owed_paints.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace zandel::qt {

namespace {

std::vector<QPointer<QWidget>>& Owed() {
  static std::vector<QPointer<QWidget>> owed;
  return owed;
}

bool HasOwedAncestor(const QWidget* Widget) {
  const std::vector<QPointer<QWidget>>& owed = Owed();
  for (const QWidget* parent = Widget->parentWidget(); parent != nullptr;
       parent = parent->parentWidget()) {
    if (std::find(owed.begin(), owed.end(), parent) != owed.end()) {
      return true;
    }
  }
  return false;
}

}  // namespace

void TOwedPaints::Owe(QWidget* Widget) {
  Widget->update();
  std::vector<QPointer<QWidget>>& owed = Owed();
  if (std::find(owed.begin(), owed.end(), Widget) == owed.end()) {
    owed.emplace_back(Widget);
  }
}

void TOwedPaints::PaintNow() {
  std::vector<QPointer<QWidget>> owed;
  owed.swap(Owed());
  Owed() = owed;  // read by HasOwedAncestor while painting below
  for (const QPointer<QWidget>& widget : owed) {
    if (widget && !HasOwedAncestor(widget)) {
      widget->repaint();
    }
  }
  Owed().clear();
}

void TOwedPaints::Forget() {
  Owed().clear();
}

}  // namespace zandel::qt
