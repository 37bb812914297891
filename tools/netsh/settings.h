#pragma once
// Carries a parsed netsh command out on the machine: finds the connection,
// makes every check before anything changes, picks the connection's backend
// and hands it the change. Raises NetshError with the text to print, and
// NeedsElevation when the backend needs root and we are not.

#include <iosfwd>
#include <string>

#include "tools/netsh/backend.h"
#include "tools/netsh/command.h"

namespace zandel::netsh {

class NeedsElevation : public std::exception {
 public:
  const char* what() const noexcept override { return "needs elevation"; }
};

// Out takes what is said before "Ok.": with Verbose which backend changes the
// connection, and a note when the change waits for the link to be connected.
// Returns whether the order was a change, after which "Ok." is said; "show
// config" prints the connection's settings on Out instead, as Windows does:
// whether DHCP gives the address, the addresses and the gateway, and whether
// the DNS servers are the connection's own or DHCP's.
bool Execute(const Command& Order, const Environment& Where, std::ostream& Out, bool Verbose);

}  // namespace zandel::netsh
