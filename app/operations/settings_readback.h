#pragma once
// After Apply: what the chosen connection now has, read back as Get Current
// set reads it (connections_in_force.h), and how it differs from what was
// asked. An automatic address is
// looked for again, within one bound, until a lease appears; the bound and
// the polling live here alone. Used by the window and zandel-cli; one thread.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/operations/apply_values.h"
#include "app/operations/connections_in_force.h"
#include "netconfig/ipconfig_capture.h"
#include "netconfig/ipconfig_parser.h"

namespace zandel {

// What the apply sequence asked of the connection, as it put it into the
// commands.
struct TAskedSettings : TApplyValues {
  // Whether the address and the DNS steps reported success: only those are
  // compared, since a failed one has said why already.
  bool AddressApplied = true;
  bool DnsApplied = true;
};

struct TSettingsInForce {
  bool Read = false;              // the system's data or ipconfig's report was read
  bool ConnectionListed = false;  // it holds the connection
  TCurrentSettings Values;        // the connection's values; empty when not listed
  // The system marks the address a duplicate: another machine holds it.
  bool AddressDuplicate = false;
};

// How an automatic address is waited for. Default-constructed, it waits on
// the steady clock.
struct TReadBackPolling {
  std::chrono::milliseconds Bound = std::chrono::seconds(10);
  std::chrono::milliseconds Interval = std::chrono::milliseconds(500);
  std::function<std::chrono::steady_clock::time_point()> Now = std::chrono::steady_clock::now;
  // Blocks for the time given.
  std::function<void(std::chrono::milliseconds)> Sleep;
};

// The connection's values as text: a line naming it, then one line for each
// of address, mask, gateway and DNS servers (ANSI, interface language).
std::string SettingsInForceText(bool KoreanUI, const TConnectionSettings& Settings);

// True while an automatic address is asked and the connection, listed in
// the report, has none, or only one it gave itself (169.254.x.x) because no
// DHCP server answered. A report that could not be read, or one without the
// connection, is not waited on.
bool AwaitingLease(const TAskedSettings& Asked, const TSettingsInForce& InForce);

// Reads the connection's settings once, then, while
// AwaitingLease, again after each Interval until Bound has passed since the
// first reading. Between readings Pause runs (the window lets its messages
// run there) and then Polling.Sleep for what is left of the interval.
TSettingsInForce ReadBackSettings(const TAskedSettings& Asked, const TCommandServices& Commands,
                                  const TReadBackPolling& Polling,
                                  const std::function<void()>& Pause);

// The block that follows the apply outcome, in the interface language (ANSI
// text): the connection's values, then a warning for each way they differ
// from what was asked.
std::string ReadBackText(bool KoreanUI, const TAskedSettings& Asked,
                         const TSettingsInForce& InForce);

}  // namespace zandel
