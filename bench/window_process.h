#pragma once
// A measure of the real window, made in a child process of its own: the
// child moves into a network of its own (private_network.h) with the
// interfaces asked for, opens the program's window with the real services on
// the platform QT_QPA_PLATFORM names (scripts/bench: xcb on Xvfb; offscreen
// when none is named), shows it and hands it to the measure, which reports
// its rows. Call it before any thread or QApplication exists.

#include <QObject>
#include <functional>

#include "bench/bench_report.h"

class QEvent;
class QWidget;

namespace zandel {
struct TFormServices;
}

namespace zandel::qt {
class TMainWindow;
}

namespace zandel::bench {

struct TWindowNetwork {
  int Interfaces = 2;
  bool PrivateFiles = false;  // its own /run and resolver file, for our netsh
};

// Counts the paint events of every widget of the program, as an event filter
// of the application.
class TPaintCount : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Runs the event loop until a pass of it paints nothing more, and returns
// when the last pass that painted ended: the paint a change left queued is
// then on the display (under xcb, flushed to the X server).
TClock::time_point PaintQueued(const TPaintCount& Count);

// Moves the pointer onto the middle of Widget and waits until the window
// has taken it there, as a user's pointer is on the button they click: a
// pointer left where the X server starts it (the middle of the screen, over
// the status panel) makes Qt look for it on the X server whenever the panel
// goes, a cost a click on the button never has. Raises std::runtime_error
// when the window never sees the pointer there.
void PointAt(QWidget& Widget);

// Returns whether every row the child reported passed. Row is what is
// reported when the window cannot be made or the measure raises. Adjust, when
// given, sees the window's real services before the window takes them.
bool MeasureInWindow(char* Program, const TWindowNetwork& Network, const TRow& Row,
                     const std::function<void(qt::TMainWindow& Window)>& Measure,
                     const std::function<void(TFormServices& Services)>& Adjust = {});

}  // namespace zandel::bench
