#pragma once
// What the system expects of a thread with windows while it waits for a
// program: messages sent to its windows answered (PeekMessage itself delivers
// them, the system's "is it still responding" probe among them, so Windows
// never marks a window "Not Responding"), their paints done and the caret
// blinking. Input and the program's own posted messages and timers stay
// queued for the caller's message pass. Internal to the platform layer.

#include <windows.h>

namespace zandel::platform {

// The messages the wait's MsgWaitForMultipleObjects wakes for.
inline constexpr DWORD SystemAnswerWakeMask = QS_PAINT | QS_SENDMESSAGE | QS_TIMER;

// Answers what has come; a window that keeps asking to be painted gets a
// bounded number of turns.
void AnswerTheSystem();

}  // namespace zandel::platform
