#pragma once
// Finding a program by name as a POSIX shell's PATH search does, for the
// platform's own process starts and for our Linux tools. POSIX only: on
// Windows the system's own search starts a program. Thread-safe.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::platform {

// The folders of PATH in order, or the system's default path when PATH is not
// set. An empty or relative entry, which would look in whatever folder the
// caller was started in, is left out: a program is never taken from there.
std::vector<std::string> PathFolders();

// The first regular, executable file named Name in Folders, in order (a Name
// with a slash is taken as it is). When there is none, Error is ENOENT, or
// EACCES when a file of that name exists but cannot be run.
std::optional<std::string> FindExecutable(std::string_view Name,
                                          const std::vector<std::string>& Folders, int& Error);

}  // namespace zandel::platform
