#pragma once
// On X11 Qt writes a top-level's window-manager state onto its window just
// before mapping it, and then reads that state back from the X server when
// the server reports the write: a round trip on the way to the window's
// first paint, since the window's Expose waits behind it in the queue. What
// it would read is what Qt wrote itself. TOwnStateEcho drops that one report
// for a window about to be shown; a later change of the state (a window
// manager's) is reported and read as always. Elsewhere than on X11 it does
// nothing. GUI thread.

#include <QAbstractNativeEventFilter>
#include <cstdint>

class QWindow;

namespace zandel::qt {

class TOwnStateEcho : public QAbstractNativeEventFilter {
 public:
  TOwnStateEcho();
  ~TOwnStateEcho() override;
  TOwnStateEcho(const TOwnStateEcho&) = delete;
  TOwnStateEcho& operator=(const TOwnStateEcho&) = delete;

  // Drops the report of the next write of Window's state, which showing it
  // makes. Window must have its native window.
  void Expect(const QWindow& Window);
  // The window is up or gone: nothing more is dropped.
  void Forget() { FWindow = 0; }

  bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

 private:
  std::uint32_t FAtom = 0;    // the state's atom; 0 when not on X11
  std::uint32_t FWindow = 0;  // the window whose next report is dropped
};

}  // namespace zandel::qt
