#include "app/operations/apply_sequence.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/operations/connections_in_force.h"
#include "app/operations/interface_language.h"
#include "app/operations/output_tail.h"
#include "app/operations/settings_readback.h"
#include "app/operations/ui_texts.h"
#include "netconfig/command_runner.h"
#include "netconfig/ipv4/ipv4.h"
#include "netconfig/netsh_commands.h"
#include "platform/codepage.h"

namespace zandel {

namespace {

const TUiText& ProblemText(TIpv4Problem Problem) {
  switch (Problem) {
    case TIpv4Problem::Empty:
      return text::Empty;
    case TIpv4Problem::NumberAbove255:
      return text::NumberAbove255;
    case TIpv4Problem::LeadingZero:
      return text::LeadingZero;
    case TIpv4Problem::MaskNotContiguous:
      return text::MaskNotContiguous;
    case TIpv4Problem::None:
    case TIpv4Problem::NotDottedQuad:
      break;
  }
  return text::NotDottedQuad;
}

// Reads the texts that go into the commands, one after the other, as their
// arguments must be. The first refusal stays; what is read after it is
// empty. NotRun says what a refusal leaves undone.
class TValueReader {
 public:
  TValueReader(bool KoreanUI, const TUiText& NotRun) : FKoreanUI(KoreanUI), FNotRun(NotRun) {}

  // A connection name that would end its quotes or start a line of its own
  // is refused.
  void Name(std::string_view Name) {
    if (!FRefusal && UnsafeCommandValue(Name)) {
      Refuse(text::ConnectionName, text::NameUnsafe);
    }
  }
  // One IPv4 value, without its blanks; empty when MayBeEmpty and blank.
  std::string Address(const TUiText& Field, std::string_view Text, bool MayBeEmpty) {
    return Value(Field, ReadIpv4(Text), MayBeEmpty);
  }
  std::string Mask(const TUiText& Field, std::string_view Text) {
    return Value(Field, ReadIpv4Mask(Text), false);
  }

  const std::optional<std::string>& Refusal() const { return FRefusal; }

 private:
  std::string Value(const TUiText& Field, const TIpv4Reading& Reading, bool MayBeEmpty) {
    if (FRefusal || (Reading.Problem == TIpv4Problem::Empty && MayBeEmpty)) {
      return {};
    }
    if (!Reading.Valid()) {
      Refuse(Field, ProblemText(Reading.Problem));
      return {};
    }
    return FormatIpv4(Reading.Value);
  }
  void Refuse(const TUiText& Field, const TUiText& Problem) {
    FRefusal = Pick(FKoreanUI, text::RefusedValue) + Pick(FKoreanUI, Field) +
               Pick(FKoreanUI, Problem) + Pick(FKoreanUI, FNotRun);
  }

  bool FKoreanUI;
  const TUiText& FNotRun;
  std::optional<std::string> FRefusal;
};

// The address values as the address command gets them.
struct TCheckedAddress {
  std::string Address;
  std::string Mask;
  std::string Gateway;
};

// The DNS servers as the DNS commands get them.
struct TCheckedServers {
  std::string Dns1;
  std::string Dns2;
};

TCheckedAddress ReadAddress(TValueReader& Reader, const TApplyValues& Values) {
  // A braced list reads its members in order, so the first box refused is
  // the first in the window.
  return {Reader.Address(text::AddressName, Values.Address, false),
          Reader.Mask(text::MaskName, Values.Mask),
          Reader.Address(text::GatewayName, Values.Gateway, true)};
}

TCheckedServers ReadServers(TValueReader& Reader, const TApplyValues& Values) {
  return {Reader.Address(text::Dns1Name, Values.Dns1, true),
          Reader.Address(text::Dns2Name, Values.Dns2, true)};
}

// Every value that goes into a command, checked before any command runs:
// the refusal of the first that cannot go in, or the address values.
struct TCheckedValues {
  std::optional<std::string> Refusal;
  TCheckedAddress Address;
};

TCheckedValues CheckValues(bool KoreanUI, const TApplyValues& Values) {
  TValueReader reader(KoreanUI, text::NothingRun);
  reader.Name(Values.Connection);
  TCheckedValues checked;
  if (!Values.AutoAddress) {
    checked.Address = ReadAddress(reader, Values);
  }
  // The servers are checked now and read again for the DNS step.
  if (!Values.AutoDns) {
    ReadServers(reader, Values);
  }
  checked.Refusal = reader.Refusal();
  return checked;
}

// What the command printed, as much as the message box has room for, after
// a note of what was left out before it.
std::string ShownOutput(bool KoreanUI, std::string_view Output) {
  const TOutputTail tail = OutputTail(Output, platform::AnsiCodePage());
  if (tail.OmittedCharacters == 0) {
    return tail.Text;
  }
  const std::string note =
      Fill(KoreanUI, text::OutputLeftOut, {std::to_string(tail.OmittedCharacters)});
  return tail.Text.empty() ? note : note + "\n" + tail.Text;
}

// What the message box adds below the status text for a command not done.
std::string FailureDetails(bool KoreanUI, const TCommandResult& Result,
                           std::chrono::milliseconds TimeLimit) {
  if (Result.Done()) {
    return {};
  }
  std::string line;
  switch (Result.Outcome) {
    case platform::ProcessOutcome::NotStarted:
      line = Pick(KoreanUI, text::NotStarted);
      break;
    case platform::ProcessOutcome::Exited:
      line = Fill(KoreanUI, text::ExitCode, {std::to_string(Result.ExitCode)});
      break;
    case platform::ProcessOutcome::TimedOut:
      line = Fill(KoreanUI, text::TimedOut,
                  {std::to_string(std::chrono::ceil<std::chrono::seconds>(TimeLimit).count())});
      break;
  }
  const std::string output = ShownOutput(KoreanUI, Result.Text);
  if (Result.Outcome == platform::ProcessOutcome::NotStarted) {
    return line + output;
  }
  return output.empty() ? line : line + "\n" + output;
}

}  // namespace

std::string ApplyStepText(bool KoreanUI, TApplyStep Step) {
  switch (Step) {
    case TApplyStep::Address:
    case TApplyStep::AddressCommand:
      return Pick(KoreanUI, text::AddressStep);
    case TApplyStep::Dns:
      return Pick(KoreanUI, text::DnsStep);
    case TApplyStep::Checking:
    case TApplyStep::Finished:
      break;
  }
  return Pick(KoreanUI, text::CheckingStep);
}

std::string ApplyOutcomeText(bool KoreanUI, bool Success) {
  return Pick(KoreanUI, Success ? text::Success : text::Failure);
}

namespace {

// One run of the sequence, its steps in order over the front end.
class TApplyRun {
 public:
  TApplyRun(bool KoreanUI, const TOperationServices& Services, TApplyFrontEnd& FrontEnd)
      : FKoreanUI(KoreanUI),
        FReadBack(Services.ReadBack),
        FFrontEnd(FrontEnd),
        FCommands(CommandsFor(Services, FrontEnd)),
        FRunner(FCommands, [&FrontEnd] { FrontEnd.ProcessMessages(); }) {}

  TApplyOutcome Run() {
    const TApplyValues values = ValuesToApply();
    const TCheckedValues checked = CheckValues(FKoreanUI, values);
    if (checked.Refusal) {
      FOutcome.Details = *checked.Refusal;
      FFrontEnd.Step(TApplyStep::Finished);
      return FOutcome;
    }
    // What the read-back compares the connection with: the values as the
    // commands got them.
    TAskedSettings asked;
    asked.Connection = values.Connection;
    asked.AutoAddress = values.AutoAddress;
    if (!values.AutoAddress) {
      asked.Address = checked.Address.Address;
      asked.Mask = checked.Address.Mask;
      asked.Gateway = checked.Address.Gateway;
    }
    asked.DnsApplied = false;

    asked.AddressApplied = AddressStep(values, checked.Address);
    if (asked.AddressApplied) {
      DnsStep(asked);
    }
    ReadBackStep(asked);
    FFrontEnd.Step(TApplyStep::Finished);
    return FOutcome;
  }

 private:
  // The front end's turn while a program runs comes before whatever the
  // services do then.
  static TCommandServices CommandsFor(const TOperationServices& Services,
                                      TApplyFrontEnd& FrontEnd) {
    if (!FrontEnd.WorksWhileCommandsRun()) {
      return Services.Commands;
    }
    return WithWorkWhileProgramsRun(Services.Commands,
                                    [&FrontEnd] { FrontEnd.WhileCommandRuns(); });
  }

  // The values as they stand, a cut connection name made whole: netsh knows
  // no connection by the 25 bytes a profile keeps of a longer name. The list
  // is read once for each name the box holds.
  TApplyValues ValuesToApply() {
    TApplyValues values = FFrontEnd.Values();
    if (!FConnection || FConnection->first != values.Connection) {
      FConnection.emplace(values.Connection, ConnectionToApply(FCommands, values.Connection));
    }
    values.Connection = FConnection->second;
    return values;
  }

  bool RunCommand(const std::string& CmdLine) {
    FFrontEnd.CommandStarting(CmdLine);
    const TCommandResult result = FRunner.RunCommand(CmdLine, "", platform::HiddenWindow);
    if (result.Result() != 0) {
      FOutcome.Details = FailureDetails(FKoreanUI, result, FRunner.TimeLimit());
    }
    FFrontEnd.CommandEnded(CmdLine, result);
    return result.Result() == 0;
  }

  bool AddressStep(const TApplyValues& Values, const TCheckedAddress& Address) {
    const std::string command = Values.AutoAddress
                                    ? AutoAddressCommand(Values.Connection)
                                    : StaticAddressCommand(Values.Connection, Address.Address,
                                                           Address.Mask, Address.Gateway);
    FFrontEnd.Step(TApplyStep::AddressCommand);
    // netsh refuses DHCP on a connection that has it already; nothing would
    // change, so the step counts as done.
    return (Values.AutoAddress &&
            FRunner.ConnectionDhcpState(Values.Connection) == platform::DhcpState::Enabled) ||
           RunCommand(command);
  }

  // The values are read again when the DNS commands are built, so checked
  // again: a handler run while the address command waited may have changed
  // them.
  void DnsStep(TAskedSettings& Asked) {
    FFrontEnd.Step(TApplyStep::Dns);
    const TApplyValues dns = ValuesToApply();
    TValueReader reader(FKoreanUI, text::DnsNotRun);
    reader.Name(dns.Connection);
    std::vector<std::string> commands;
    TCheckedServers servers;
    if (dns.AutoDns) {
      // netsh refuses automatic DNS on a connection that has it already, as
      // it refuses DHCP: nothing would change, so the step counts as done.
      if (reader.Refusal() ||
          FRunner.ConnectionDnsSource(dns.Connection) != platform::DnsSource::Automatic) {
        commands.push_back(AutoDnsCommand(dns.Connection));
      }
    } else {
      servers = ReadServers(reader, dns);
      if (!reader.Refusal()) {
        commands.push_back(
            FirstStaticDnsCommand(dns.Connection, servers.Dns1, FRunner.DnsValidation()));
        // Without an alternate server there is nothing to add.
        if (!servers.Dns2.empty()) {
          commands.push_back(
              SecondStaticDnsCommand(dns.Connection, servers.Dns2, FRunner.DnsValidation()));
        }
      }
    }
    if (reader.Refusal()) {
      FOutcome.Details = *reader.Refusal();
      return;
    }
    FOutcome.Success =
        std::all_of(commands.begin(), commands.end(),
                    [this](const std::string& CmdLine) { return RunCommand(CmdLine); });
    Asked.AutoDns = dns.AutoDns;
    Asked.Dns1 = servers.Dns1;
    Asked.Dns2 = servers.Dns2;
    Asked.DnsApplied = FOutcome.Success;
  }

  void ReadBackStep(const TAskedSettings& Asked) {
    FFrontEnd.Step(TApplyStep::Checking);
    const TSettingsInForce inForce =
        ReadBackSettings(Asked, FCommands, FReadBack, [this] { FFrontEnd.ProcessMessages(); });
    FOutcome.ReadBack = ReadBackText(FKoreanUI, Asked, inForce);
  }

  bool FKoreanUI;
  const TReadBackPolling& FReadBack;
  TApplyFrontEnd& FFrontEnd;
  const TCommandServices FCommands;
  TCommandRunner FRunner;
  TApplyOutcome FOutcome;
  // The box's name and the name applied.
  std::optional<std::pair<std::string, std::string>> FConnection;
};

}  // namespace

TApplyPlan PlanApply(bool KoreanUI, const TCommandServices& Commands, TApplyValues Values) {
  TApplyPlan plan;
  Values.Connection = ConnectionToApply(Commands, Values.Connection);
  const TCheckedValues checked = CheckValues(KoreanUI, Values);
  if (checked.Refusal) {
    plan.Refusal = checked.Refusal;
    return plan;
  }
  const std::string& name = Values.Connection;
  const TCheckedAddress& address = checked.Address;
  plan.Commands.push_back(Values.AutoAddress ? AutoAddressCommand(name)
                                             : StaticAddressCommand(name, address.Address,
                                                                    address.Mask, address.Gateway));
  if (Values.AutoDns) {
    plan.Commands.push_back(AutoDnsCommand(name));
    return plan;
  }
  TValueReader reader(KoreanUI, text::NothingRun);
  const TCheckedServers servers = ReadServers(reader, Values);
  plan.Commands.push_back(FirstStaticDnsCommand(name, servers.Dns1, Commands.DnsValidation));
  if (!servers.Dns2.empty()) {
    plan.Commands.push_back(SecondStaticDnsCommand(name, servers.Dns2, Commands.DnsValidation));
  }
  return plan;
}

TApplyOutcome RunApplySequence(bool KoreanUI, const TOperationServices& Services,
                               TApplyFrontEnd& FrontEnd) {
  FrontEnd.Step(TApplyStep::Address);
  TApplyRun run(KoreanUI, Services, FrontEnd);
  return run.Run();
}

}  // namespace zandel
