#pragma once
// The window's widgets, created from the one design table (app/form/form_design.h):
// each at its designed place and size, with its caption, buddy, cursor, tab
// order and fonts. They belong to the window; each is handed out by name,
// as the kind of widget an adapter needs. GUI thread.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zandel::qt {

class TQtDesignWidgets {
 public:
  explicit TQtDesignWidgets(QWidget* Window);

  // The named widget as the kind its adapter needs; a name the design lacks,
  // or a widget of another kind, stops the window's construction at once.
  template <class T>
  T* Get(std::string_view Name) const {
    const auto found = FWidgets.find(Name);
    T* widget = found == FWidgets.end() ? nullptr : qobject_cast<T*>(found->second);
    if (widget == nullptr) {
      throw std::logic_error("the window's design has no such control: " + std::string(Name));
    }
    return widget;
  }
  QTimer* Timer() const { return FTimer; }

 private:
  std::map<std::string_view, QWidget*, std::less<>> FWidgets;
  QTimer* FTimer;
};

}  // namespace zandel::qt
