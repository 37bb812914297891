#include "netconfig/command_runner.h"

#include <utility>

#include "platform/codepage.h"

namespace zandel {

TCommandServices WithWorkWhileProgramsRun(TCommandServices Services, std::function<void()> First) {
  // The old callback is moved into the lambda before the assignment replaces it. Wrapping with A
  // and then B runs B, A, then the original.
  Services.WhileProgramRuns = [first = std::move(First),
                               then = std::move(Services.WhileProgramRuns)] {
    first();
    if (then) {
      then();
    }
  };
  return Services;
}

TCommandResult CommandResultOf(const platform::ProcessResult& Process) {
  TCommandResult result;
  result.Outcome = Process.Outcome;
  // Reason is passed on without code page conversion. ExitCode stays 0 here, so success must be
  // read from Done().
  if (Process.Outcome == platform::ProcessOutcome::NotStarted) {
    result.Text = Process.Reason;
    return result;
  }
  if (Process.Outcome == platform::ProcessOutcome::Exited) {
    result.ExitCode = Process.ExitCode;
  }
  result.Text = platform::ConsoleToAnsi(Process.Output);
  return result;
}

TCommandRunner::TCommandRunner(TCommandServices Services, std::function<void()> ProcessMessages)
    : FServices(std::move(Services)), FProcessMessages(std::move(ProcessMessages)) {}

TCommandResult TCommandRunner::RunCommand(std::string_view CmdLine, std::string_view ExtraText,
                                          std::uint16_t ShowCmd) {
  // No blank is added between the two: "netsh" and "-c" would give "netsh-c".
  std::string line(CmdLine);
  line += ExtraText;
  TCommandResult result = CommandResultOf(
      FServices.RunCommandLine(line, ShowCmd, FServices.TimeLimit, FServices.WhileProgramRuns));
  if (FProcessMessages) {
    FProcessMessages();
  }
  return result;
}

platform::DhcpState TCommandRunner::ConnectionDhcpState(std::string_view ConnectionName) const {
  return FServices.ConnectionDhcpState ? FServices.ConnectionDhcpState(ConnectionName)
                                       : platform::DhcpState::Unknown;
}

platform::DnsSource TCommandRunner::ConnectionDnsSource(std::string_view ConnectionName) const {
  return FServices.ConnectionDnsSource ? FServices.ConnectionDnsSource(ConnectionName)
                                       : platform::DnsSource::Unknown;
}

}  // namespace zandel
