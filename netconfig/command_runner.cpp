#include "netconfig/command_runner.h"

#include <utility>

#include "platform/codepage.h"

namespace zandel {

namespace {

// Console programs print in the console's code page (the OEM one on Windows),
// not in the ANSI one the window shows.
std::string ConsoleToAnsi(const std::string& Bytes) {
  return platform::Utf16ToAnsi(platform::ToUtf16(Bytes, platform::ConsoleCodePage()));
}

TCommandResult FromProcess(const platform::ProcessResult& Process) {
  TCommandResult result;
  switch (Process.Outcome) {
    case platform::ProcessOutcome::NotStarted:
      result.Status = TCommandStatus::NotStarted;
      result.Text = Process.Reason;
      return result;
    case platform::ProcessOutcome::TimedOut:
      result.Status = TCommandStatus::TimedOut;
      break;
    case platform::ProcessOutcome::Exited:
      result.Status = Process.ExitCode == 0 ? TCommandStatus::Done : TCommandStatus::Failed;
      result.ExitCode = Process.ExitCode;
      break;
  }
  result.Text = ConsoleToAnsi(Process.Output);
  return result;
}

}  // namespace

TCommandRunner::TCommandRunner(TCommandServices Services, std::function<void()> ProcessMessages)
    : FServices(std::move(Services)), FProcessMessages(std::move(ProcessMessages)) {}

TCommandResult TCommandRunner::RunCommand(std::string_view CmdLine, std::string_view ExtraText,
                                          std::uint16_t ShowCmd) {
  std::string line(CmdLine);
  line += ExtraText;
  TCommandResult result = FromProcess(FServices.RunCommandLine(line, ShowCmd, FServices.TimeLimit));
  if (FProcessMessages) {
    FProcessMessages();
  }
  return result;
}

platform::DhcpState TCommandRunner::ConnectionDhcpState(std::string_view ConnectionName) const {
  return FServices.ConnectionDhcpState ? FServices.ConnectionDhcpState(ConnectionName)
                                       : platform::DhcpState::Unknown;
}

}  // namespace zandel
