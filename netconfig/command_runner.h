#pragma once
// The console command runner: starts one command line as a process of its
// own, blocks the calling thread until the process has ended (or has been
// ended after the time limit), then lets the window messages that queued up
// meanwhile run. TCommandServices is the one seam through which the window
// starts programs (netsh here, ipconfig in ipconfig_capture.h), so that its
// tests can put stand-ins in their place. One thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "netconfig/netsh_commands.h"
#include "platform/adapters.h"
#include "platform/process.h"

namespace zandel {

// What the window asks of the system to run programs. Default-constructed, it
// is the platform.
struct TCommandServices {
  using RunCommandLineFunction = std::function<platform::ProcessResult(
      std::string_view CmdLine, int ShowCmd, std::chrono::milliseconds TimeLimit,
      const platform::WhileRunning& Meanwhile)>;
  RunCommandLineFunction RunCommandLine = platform::RunCommandLine;
  // What the front end does while each program runs (platform/process.h):
  // the paints that are to be on the screen during the wait.
  platform::WhileRunning WhileProgramRuns;
  std::function<platform::DhcpState(std::string_view ConnectionName)> ConnectionDhcpState =
      platform::ConnectionDhcpState;
  // Whether the system marks the connection's address a duplicate.
  std::function<bool(std::string_view ConnectionName, std::string_view Address)>
      ConnectionAddressDuplicate = platform::ConnectionAddressDuplicate;
  std::function<platform::DnsSource(std::string_view ConnectionName)> ConnectionDnsSource =
      platform::ConnectionDnsSource;
  // Whether the static DNS commands ask netsh to skip its check of the
  // server (netconfig/netsh_commands.h).
  TDnsValidation DnsValidation =
      platform::NetshValidatesDnsServers() ? TDnsValidation::Skipped : TDnsValidation::Checked;
  // The connections' settings as the system's adapter data has them, and how
  // the system matches connection names (platform/adapters.h).
  std::function<std::optional<std::vector<platform::AdapterSettings>>()> ConnectionAdapters =
      platform::ConnectionAdapters;
  std::function<bool(std::string_view A, std::string_view B)> SameConnectionName =
      platform::SameConnectionName;
  // A command still running after this long is ended and counts as not done.
  std::chrono::milliseconds TimeLimit = std::chrono::seconds(120);
};

// Services that, once each program has started, do First and then whatever
// they did before while it runs.
TCommandServices WithWorkWhileProgramsRun(TCommandServices Services, std::function<void()> First);

// How a program ended and what it printed, in the window's terms.
struct TCommandResult {
  platform::ProcessOutcome Outcome = platform::ProcessOutcome::NotStarted;
  int ExitCode = 0;  // when it exited
  // ANSI text: what the command printed (also when it was ended after the
  // time limit), or why it could not be started.
  std::string Text;

  // Started and exited with code 0.
  bool Done() const { return Outcome == platform::ProcessOutcome::Exited && ExitCode == 0; }
  // 0 when the command was done, -1 otherwise.
  std::int32_t Result() const { return Done() ? 0 : -1; }
};

// The process's result with its output turned from the console's code page
// into ANSI text.
TCommandResult CommandResultOf(const platform::ProcessResult& Process);

class TCommandRunner {
 public:
  // ProcessMessages runs every queued window message (the front end's
  // application object); it may run handlers nested inside the caller.
  TCommandRunner(TCommandServices Services, std::function<void()> ProcessMessages);

  // Runs CmdLine with ExtraText appended directly, in a console shown as
  // ShowCmd says (0 keeps it hidden). The queued messages run before it
  // returns, also when the command could not be started.
  TCommandResult RunCommand(std::string_view CmdLine, std::string_view ExtraText,
                            std::uint16_t ShowCmd);

  // Whether the connection takes its address by DHCP already.
  platform::DhcpState ConnectionDhcpState(std::string_view ConnectionName) const;
  // Whether it takes its DNS servers automatically already.
  platform::DnsSource ConnectionDnsSource(std::string_view ConnectionName) const;
  TDnsValidation DnsValidation() const { return FServices.DnsValidation; }

  std::chrono::milliseconds TimeLimit() const { return FServices.TimeLimit; }

 private:
  TCommandServices FServices;
  std::function<void()> FProcessMessages;
};

}  // namespace zandel
