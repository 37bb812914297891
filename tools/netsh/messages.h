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
inline constexpr const char* ActiveStoreText =
    "store=active is not available: the settings this netsh makes are the connection's "
    "lasting ones (store=persistent).";
inline constexpr const char* NoDhcpClientText =
    "No DHCP client (dhclient, dhcpcd or udhcpc) was found on this machine.";

std::string CommandNotFoundText(std::string_view Command);
std::string InvalidParameterText(std::string_view Key, std::string_view Value);
std::string UnacceptableValueText(std::string_view Key, std::string_view Value);
std::string UnknownInterfaceText(std::string_view Name);
std::string DhcpClientEndedText(std::string_view Client, int ExitCode);

// Role is "address" or "gateway"; Kind is "network" or "broadcast".
std::string NotAHostText(std::string_view Role, std::string_view Address, std::string_view Kind,
                         std::string_view Subnet);
std::string LoopbackText(std::string_view Name);
std::string NotEthernetText(std::string_view Name);
std::string NoLeaseYetText(std::string_view Name, int Seconds);
std::string NoLeaseUnconnectedText(std::string_view Name, int Seconds);
// Printed before "Ok." when the change waits for the link to be connected.
std::string SavedUntilConnectedText(std::string_view Name);
std::string NoLeaseDnsText(std::string_view Name);
std::string ManagerRefusedText(std::string_view Manager, std::string_view Reason);
// Another machine answered for the address; Holder is its hardware address.
std::string AddressInUseText(std::string_view Address, std::string_view Holder,
                             std::string_view Name);

// A file that is there but cannot be changed, with why ("it is marked
// immutable (chattr +i)"); Target is where Path leads, when it is a link.
std::string UnchangeableFileText(std::string_view Path, std::string_view Target,
                                 std::string_view Reason);
// A link (NetworkManager's resolver file while it is stopped) that leads into
// a folder that does not exist, so no file can be written for it.
std::string LinkIntoMissingFolderText(std::string_view Path, std::string_view LinkTarget,
                                      std::string_view Folder);
// Another netsh still changing the connection after Seconds of waiting.
std::string ConnectionBusyText(std::string_view Name, int Seconds);
// The program that keeps the DNS servers here is not running.
std::string DnsKeeperNotRunningText(std::string_view Keeper, std::string_view Path);

// The one place where an operating-system error becomes netsh's text:
// missing rights read as Windows words them, anything else with its cause.
[[noreturn]] void ThrowSystemError(std::string_view Context, int Errno);

}  // namespace zandel::netsh
