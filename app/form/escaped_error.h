#pragma once
// What happens to an error that escapes a handler: the handler ends at the
// failing step, the standard error box shows the message and the program goes
// on with its next window message. Front ends call every handler through
// InvokeHandler.

#include <functional>
#include <string>
#include <string_view>

#include "app/operations/full_stop.h"

namespace zandel {

class TApplication;

// Runs Handler; an exception leaving it is shown in Application's error box.
void InvokeHandler(TApplication& Application, const std::function<void()>& Handler);

// The application's title when the program sets none: the program file's name
// without its directory and without everything from its first full stop, each
// letter after the first in lower case ("C:\Tools\ZANDEL.EXE" -> "Zandel").
// UTF-16, so that a double-byte character's trail byte is never taken for a
// letter.
std::u16string ApplicationTitleFromPath(std::u16string_view ProgramPath);

}  // namespace zandel
