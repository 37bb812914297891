#pragma once
// Every text our netsh prints, in the manner of the Windows tool, so that the
// failure shown below Zandel's status text reads as netsh's own.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zandel::netsh {

// A failure whose text is printed as it stands; the command exits with 1.
class NetshError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* OkText = "Ok.";
inline constexpr const char* SyntaxText =
    "The syntax supplied for this command is not valid. Check help for the correct syntax.";
inline constexpr const char* MissingParameterText =
    "One or more essential parameters were not entered.\n"
    "Verify the required parameters, and reenter them.";
inline constexpr const char* ElevationText =
    "The requested operation requires elevation (Run as administrator).";
inline constexpr const char* NoDhcpClientText =
    "No DHCP client (dhclient, dhcpcd or udhcpc) was found on this machine.";

std::string CommandNotFoundText(std::string_view Command);
std::string InvalidParameterText(std::string_view Key, std::string_view Value);
std::string UnacceptableValueText(std::string_view Key, std::string_view Value);
std::string UnknownInterfaceText(std::string_view Name);
std::string DhcpClientEndedText(std::string_view Client, int ExitCode);

// The one place where an operating-system error becomes netsh's text:
// missing rights read as Windows words them, anything else with its cause.
[[noreturn]] void ThrowSystemError(std::string_view Context, int Errno);

}  // namespace zandel::netsh
