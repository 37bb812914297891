#pragma once
// The user's own state folder, for files of ours that belong to the user and
// not to a profile file: "$XDG_STATE_HOME/zandel" (by default
// "~/.local/state/zandel") on POSIX, "%LOCALAPPDATA%\Zandel" on Windows. And
// the start of this program again, detached from the caller: in a session
// and process group of its own, its standard streams away from any terminal,
// so that closing the terminal or ending the caller's process group leaves it
// running. Paths and arguments are ANSI text. Thread-safe.

#include <string>
#include <vector>

#include "platform/file_replace.h"

namespace zandel::platform {

// The folder, made (with its parents, private to the user on POSIX) when
// missing. Raises FileError when it cannot be named or made.
std::string UserStateFolder();

// Starts this program's own file with Arguments and does not wait for it.
// Returns the new process's id; raises FileError with the system's text
// when it cannot be started.
long StartDetachedSelf(const std::vector<std::string>& Arguments);

// Whether a process of that id is running now.
bool ProcessRunning(long ProcessId);

}  // namespace zandel::platform
