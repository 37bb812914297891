#include "tools/netsh/messages.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zandel::netsh {

std::string CommandNotFoundText(std::string_view Command) {
  // A string and a string_view cannot be joined with +, so the view is copied into a std::string
  // first, here and in the builders below.
  return "The following command was not found: " + std::string(Command) + ".";
}

std::string InvalidParameterText(std::string_view Key, std::string_view Value) {
  return "Invalid " + std::string(Key) + " parameter (" + std::string(Value) + ").";
}

// The value comes first in the sentence although Key is the first argument: ("mask", "abc") gives
// "'abc' is not an acceptable value for mask."
std::string UnacceptableValueText(std::string_view Key, std::string_view Value) {
  return "'" + std::string(Value) + "' is not an acceptable value for " + std::string(Key) + ".";
}

std::string UnknownInterfaceText(std::string_view Name) {
  return "The interface \"" + std::string(Name) + "\" was not found.";
}

std::string DhcpClientEndedText(std::string_view Client, int ExitCode) {
  return "The DHCP client " + std::string(Client) + " ended at once (exit code " +
         std::to_string(ExitCode) + ").";
}

std::string NotAHostText(std::string_view Role, std::string_view Address, std::string_view Kind,
                         std::string_view Subnet) {
  // Only the exact Role "gateway" selects the ending "a gateway."; another word gets the ending
  // for a connection's address.
  return "The " + std::string(Role) + " " + std::string(Address) + " is the " + std::string(Kind) +
         " address of the subnet " + std::string(Subnet) + " and cannot be used as " +
         (Role == "gateway" ? "a gateway." : "a connection's address.");
}

std::string LoopbackText(std::string_view Name) {
  return "The interface \"" + std::string(Name) +
         "\" is the loopback interface; its settings cannot be changed.";
}

std::string NotEthernetText(std::string_view Name) {
  return "The interface \"" + std::string(Name) +
         "\" is not an Ethernet connection; only Ethernet and wireless connections can be set.";
}

std::string NoLeaseYetText(std::string_view Name, int Seconds) {
  return "No DHCP server answered on \"" + std::string(Name) + "\" within " +
         std::to_string(Seconds) +
         " seconds. The connection keeps asking for an address in the background.";
}

std::string NoLeaseUnconnectedText(std::string_view Name, int Seconds) {
  return "The connection \"" + std::string(Name) + "\" is not connected (no carrier), so no DHCP " +
         "server answered within " + std::to_string(Seconds) +
         " seconds. It asks for an address once it is connected.";
}

std::string SavedUntilConnectedText(std::string_view Name) {
  return "The connection \"" + std::string(Name) +
         "\" is not connected (no carrier). Its new settings are saved and take effect once it "
         "is connected.";
}

std::string NoLeaseDnsText(std::string_view Name) {
  return "The connection \"" + std::string(Name) +
         "\" holds no DHCP lease, so there are no DNS servers to take from DHCP. Its DNS "
         "servers were left as they are.";
}

std::string ManagerRefusedText(std::string_view Manager, std::string_view Reason) {
  return std::string(Manager) + " refused the change: " + std::string(Reason) + ".";
}

std::string UnchangeableFileText(std::string_view Path, std::string_view Target,
                                 std::string_view Reason) {
  std::string text = "The file " + std::string(Path);
  if (Target != Path) {
    text += " (which leads to " + std::string(Target) + ")";
  }
  return text + " cannot be changed: " + std::string(Reason) + ".";
}

std::string LinkIntoMissingFolderText(std::string_view Path, std::string_view LinkTarget,
                                      std::string_view Folder) {
  return "The file " + std::string(Path) + " is a link to " + std::string(LinkTarget) +
         ", whose folder " + std::string(Folder) +
         " does not exist (the program that keeps that file may not be running), so the DNS "
         "servers cannot be written. The link was left as it is.";
}

std::string ConnectionBusyText(std::string_view Name, int Seconds) {
  return "Another change of the connection \"" + std::string(Name) + "\" is still going on after " +
         std::to_string(Seconds) + " seconds. Nothing was changed; try again later.";
}

std::string DnsKeeperNotRunningText(std::string_view Keeper, std::string_view Path) {
  return std::string(Keeper) + " keeps the DNS servers here (" + std::string(Path) +
         " leads to its file), but it is not running. Nothing was changed.";
}

void ThrowSystemError(std::string_view Context, int Errno) {
  // Root lacks no rights: whatever refused it, elevation would not help.
  if ((Errno == EPERM || Errno == EACCES) && geteuid() != 0) {
    throw NetshError(ElevationText);
  }
  throw NetshError(std::string(Context) + ": " + std::strerror(Errno) + ".");
}

std::string AddressInUseText(std::string_view Address, std::string_view Holder,
                             std::string_view Name) {
  return "The address " + std::string(Address) +
         " is in use by another machine on the network (hardware address " + std::string(Holder) +
         "). The connection " + std::string(Name) + " was not changed.";
}

}  // namespace zandel::netsh
