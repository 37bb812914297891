#include "tools/netsh/messages.h"

#include <cerrno>
#include <cstring>

namespace zandel::netsh {

std::string CommandNotFoundText(std::string_view Command) {
  return "The following command was not found: " + std::string(Command) + ".";
}

std::string InvalidParameterText(std::string_view Key, std::string_view Value) {
  return "Invalid " + std::string(Key) + " parameter (" + std::string(Value) + ").";
}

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

void ThrowSystemError(std::string_view Context, int Errno) {
  if (Errno == EPERM || Errno == EACCES) {
    throw NetshError(ElevationText);
  }
  throw NetshError(std::string(Context) + ": " + std::strerror(Errno) + ".");
}

}  // namespace zandel::netsh
