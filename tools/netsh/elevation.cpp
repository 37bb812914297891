#include "tools/netsh/elevation.h"

namespace zandel::netsh {
namespace {

// pkexec's codes for an authorisation it did not obtain: dismissed (126),
// anything else, its own failures included (127).
constexpr int DismissedCode = 126;
constexpr int NotObtainedCode = 127;

bool Says(std::string_view Errors, std::string_view Words) {
  return Errors.find(Words) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> ElevationFailureText(const PkexecEnd& End) {
  // Ctrl-D at the terminal's password prompt ends pkexec with a signal
  // (SIGTRAP) and no word of its own: the user cancelled.
  if (End.Signalled || End.ExitCode == DismissedCode) {
    return AuthenticationRefusedText;
  }
  if (End.ExitCode != NotObtainedCode) {
    return std::nullopt;
  }
  // pkexec writes these lines in English whatever the locale; what follows
  // their colons (GLib's and D-Bus's reasons) may be translated.
  // No polkit service (or no bus) to ask, or a pkexec that cannot become root.
  if (Says(End.Errors, "Error getting authority") ||
      Says(End.Errors, "Error checking for authorization") ||
      Says(End.Errors, "must be setuid root")) {
    return NoPolkitText;
  }
  if (Says(End.Errors, "No authentication agent found") ||
      Says(End.Errors, "Error creating textual authentication agent")) {
    return NoAuthenticationAgentText;
  }
  return AuthenticationRefusedText;
}

}  // namespace zandel::netsh
