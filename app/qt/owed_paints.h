#pragma once
// The paints that Repaint owes. The window's logic repaints a control so
// that it is on the screen while the program then waits for another program;
// painting each control the moment it is asked would paint the status panel
// and its children several times for one wait. So Repaint marks the control
// and the paints owed are made together right before the wait (TMainWindow
// has the services that wait call PaintNow), each widget once and none that
// an owed parent paints anyway. The event loop paints marked controls too, so
// running it settles what is owed. GUI thread only.

class QWidget;

namespace zandel::qt {

class TOwedPaints {
 public:
  // Marks Widget for painting, owed before the next wait.
  static void Owe(QWidget* Widget);
  // Paints what is owed, at once.
  static void PaintNow();
  // The event loop is about to run and will paint it.
  static void Forget();
};

}  // namespace zandel::qt
