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

// Diagnostic is where "-v" output goes, or null.
void Execute(const Command& Order, const Environment& Where, std::ostream* Diagnostic);

}  // namespace zandel::netsh
