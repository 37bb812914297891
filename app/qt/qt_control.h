#pragma once
// What every Qt control adapter shares: it holds a widget it does not own (the
// widget tree owns it, and outlives the adapter's use) and answers the common
// control interface from it. Text is converted at this edge (qt_text.h). GUI
// thread only.

#include <QWidget>
#include <functional>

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
  // Only queued: painted while the program next waits for another, together
  // with the other paints owed then (owed_paints.h), or by the event loop.
  void Repaint() override { FWidget->update(); }
  void Invalidate() override { FWidget->update(); }
  void Update() override { FWidget->update(); }

 protected:
  TWidget* FWidget;
};

// Runs a control's event when a handler is bound to it.
inline void FireEvent(const std::function<void()>& Event) {
  if (Event) {
    Event();
  }
}

}  // namespace zandel::qt
