#pragma once
// The one binding of the main window's handlers to its controls' events, used
// by every front end and by the tests' fakes, so that a test clicking a fake
// runs the product's own wiring. Call once, after constructing the window and
// before firing any event.

namespace zandel {

class TFormMain;

// Each event runs its handler through InvokeHandler, so an escaped error
// lands in the standard error box and the program goes on.
void BindFormEvents(TFormMain& Form);

}  // namespace zandel
