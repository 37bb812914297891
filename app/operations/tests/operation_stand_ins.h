#pragma once
// Stand-ins for the tests of the shared operations and of everything that
// runs them: what a stand-in program reports, services that start nothing,
// and how a test shows a profile.

#include <ostream>
#include <string>

#include "app/operations/operation_services.h"
#include "app/operations/profile_commands.h"
#include "platform/process.h"

namespace zandel {

// How a test shows a profile that differs from the one expected.
void PrintTo(const TProfileTexts& Profile, std::ostream* Out);

}  // namespace zandel

namespace zandel::testing {

// What a stand-in program reports: it exited with ExitCode after printing
// Output (in the console code page), it could not be started for Reason, or
// it was ended after the time limit, having printed Output.
platform::ProcessResult Exited(int ExitCode, std::string Output = {});
platform::ProcessResult NotStarted(std::string Reason);
platform::ProcessResult TimedOut(std::string Output = {});

// The operations' services stood in for by ones that do nothing, on a Korean
// system: no program is started (netsh and ipconfig report that they could
// not start, so the connection list stays empty; there is no system adapter
// data, as on Linux; an apply needs no elevation), so an operation that a
// test reaches by accident cannot change this machine's settings. A test that
// wants a real service copies it from DefaultOperationServices().
TOperationServices InertOperationServices();

}  // namespace zandel::testing
