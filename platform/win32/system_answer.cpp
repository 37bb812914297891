#include "platform/win32/system_answer.h"

#include <initializer_list>

namespace zandel::platform {
namespace {

// The caret's blinking and the system's other timers of a window.
constexpr UINT SystemTimerMessage = 0x0118;

}  // namespace

void AnswerTheSystem() {
  MSG message;
  for (const UINT kind : {static_cast<UINT>(WM_PAINT), SystemTimerMessage}) {
    for (int turn = 0; turn < 64 && PeekMessageW(&message, nullptr, kind, kind, PM_REMOVE) != FALSE;
         ++turn) {
      DispatchMessageW(&message);
    }
  }
}

}  // namespace zandel::platform
