#pragma once
// Which file a started program comes from. A program named without a folder
// (netsh, ipconfig) is taken from the system folder only: never from the
// program's own folder or the current one, where a planted copy would run
// with the user's rights, and after Apply's consent prompt with an
// administrator's. Thread-safe.

#include <string>
#include <string_view>

namespace zandel::platform {

// The file to start for Program, a command line's first word (ANSI): a name
// without a folder in the system folder, with ".exe" added when it has no
// extension; a name with a folder as it is. A build made for tests
// (ZANDEL_TEST_HOOKS) takes names without a folder from the folder that the
// environment variable ZANDEL_TEST_TOOL_FOLDER names, when it is set, so that
// the tests' stand-ins serve; no other build reads that variable.
std::wstring ProgramFile(std::string_view Program);

// The system folder (System32), without a trailing backslash.
std::wstring SystemFolder();

}  // namespace zandel::platform
