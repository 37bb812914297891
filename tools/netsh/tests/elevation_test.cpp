#include "tools/netsh/elevation.h"

#include <gtest/gtest.h>

#include <array>

namespace zandel::netsh {
namespace {

// pkexec's ends as it prints them (polkit 122), and the cause each one is.
TEST(ElevationFailureText, TellsTheCausesApart) {
  struct Case {
    PkexecEnd End;
    const char* Expected;  // nullptr: pkexec ran this netsh
  };
  const std::array cases{
      Case{{127, false,
            "Error getting authority: Error initializing authority: Could not connect: No such "
            "file or directory\n"},
           NoPolkitText},
      Case{{127, false,
            "Error getting authority: Error initializing authority: Error calling "
            "StartServiceByName for org.freedesktop.PolicyKit1: The name is not activatable\n"},
           NoPolkitText},
      Case{{127, false,
            "Error checking for authorization org.freedesktop.policykit.exec: "
            "GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown: The name "
            "org.freedesktop.PolicyKit1 was not provided by any .service files\n"},
           NoPolkitText},
      Case{{127, false, "pkexec must be setuid root\n"}, NoPolkitText},
      Case{{127, false,
            "Error creating textual authentication agent: Error opening current controlling "
            "terminal for the process (`/dev/tty'): No such device or address\n"},
           NoAuthenticationAgentText},
      Case{
          {127, false, "Error executing command as another user: No authentication agent found.\n"},
          NoAuthenticationAgentText},
      Case{{127, false,
            "Error executing command as another user: Not authorized\n\nThis incident has been "
            "reported.\n"},
           AuthenticationRefusedText},
      Case{{126, false, "Error executing command as another user: Request dismissed\n"},
           AuthenticationRefusedText},
      // Ctrl-D at the password prompt: SIGTRAP, and GLib's line about the EOF.
      Case{{5, true, "** (process:19299): ERROR **: Got unexpected EOF while reading\n"},
           AuthenticationRefusedText},
      Case{{15, true, ""}, AuthenticationRefusedText},
      // The elevated netsh's own ends stand, whatever it wrote.
      Case{{0, false, ""}, nullptr},
      Case{{1, false, "Not authorized"}, nullptr},
  };
  for (const auto& [end, expected] : cases) {
    const std::optional<std::string> text = ElevationFailureText(end);
    if (expected == nullptr) {
      EXPECT_FALSE(text) << end.ExitCode << " " << end.Errors;
    } else {
      EXPECT_EQ(text, expected) << end.ExitCode << " " << end.Errors;
    }
  }
}

}  // namespace
}  // namespace zandel::netsh
