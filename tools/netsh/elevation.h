#pragma once
// How pkexec's end reads when it did not run this netsh as root: the cause
// told apart in the words of a Linux machine, each with what the user can do
// next. pkexec's own lines are never part of the text; they follow it.

#include <optional>
#include <string>
#include <string_view>

namespace zandel::netsh {

inline constexpr const char* NoPolkitText =
    "Changing this connection's settings needs root, and polkit cannot be asked for that "
    "here (pkexec, the polkit service or the system bus is missing). Run the command as root, "
    "e.g. with sudo.";
inline constexpr const char* NoAuthenticationAgentText =
    "Changing this connection's settings needs root, and no authentication agent runs in this "
    "session to ask for a password. Start your desktop's authentication agent, or run the "
    "command from a terminal.";
inline constexpr const char* AuthenticationRefusedText =
    "Changing this connection's settings needs root, and the authentication was refused or "
    "cancelled. Nothing was changed.";

// How a pkexec run ended: its exit code or the signal that ended it, and
// what it wrote to its standard error.
struct PkexecEnd {
  int ExitCode = 0;
  bool Signalled = false;
  std::string_view Errors;
};

// Our text for an authorisation pkexec did not obtain, or nothing when
// pkexec ran this netsh, whose own exit code and output then stand.
std::optional<std::string> ElevationFailureText(const PkexecEnd& End);

}  // namespace zandel::netsh
