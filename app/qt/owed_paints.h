#pragma once
// The paints that Repaint owes. The window's logic repaints a control so that
// it is on the screen while the program then waits for another program.
// Painting each control the moment it is asked would paint the status panel
// and its children several times for one wait, and Qt would then paint them
// once more for the updates it had queued for them meanwhile. So Repaint only
// queues the widget's update, and what is queued is painted while the awaited
// program runs: TMainWindow hands PaintOwedNow to the services as what to do
// once a program has started, so the paints overlap the program's run instead
// of delaying it. The event loop paints what is queued too, so running it
// settles what is owed. GUI thread only.

namespace zandel::qt {

// Delivers the window's queued layouts and updates at once, which paints each
// widget that has one queued once, and nothing else of the queue.
void PaintOwedNow();

}  // namespace zandel::qt
