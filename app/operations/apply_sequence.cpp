#include "app/operations/apply_sequence.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/operations/interface_language.h"
#include "app/operations/output_tail.h"
#include "app/operations/settings_readback.h"
#include "netconfig/command_runner.h"
#include "netconfig/ipv4/ipv4.h"
#include "netconfig/netsh_commands.h"
#include "platform/codepage.h"

namespace zandel {

namespace {

constexpr TUiText AddressStepText{u"IP 를 변경중입니다. 잠시만 기다리세요.",
                                  u"IP it is in the fringe land. Only short time wait."};
constexpr TUiText DnsStepText{u"DNS를 변경중입니다. 잠시만 기다리세요.",
                              u"DNS it is in the fringe land. Only short time wait."};
constexpr TUiText SuccessText{u"네트워크 설정이 완료되었습니다.",
                              u"The network set was completed."};
constexpr TUiText FailureText{u"네트워크 설정이 실패하였습니다. 다시 시도하세요.",
                              u"The network set failed. Attempt again."};
constexpr TUiText CheckingText{u"지금 적용된 설정을 확인하고 있습니다.",
                               u"Checking the settings now in force."};

constexpr TUiText ConnectionNameField{u"연결 이름", u"The connection name"};
constexpr TUiText AddressField{u"IP 주소", u"The IP address"};
constexpr TUiText MaskField{u"서브넷 마스크", u"The subnet mask"};
constexpr TUiText GatewayField{u"기본 게이트웨이", u"The default gateway"};
constexpr TUiText Dns1Field{u"기본 설정 DNS서버", u"The preferred DNS server"};
constexpr TUiText Dns2Field{u"보조 DNS서버", u"The alternate DNS server"};

// What follows a box's name when its text is refused, before what was not
// run. The names above end in a vowel, so the Korean texts take the particle
// "가".
constexpr TUiText EmptyText{u"가 비어 있어 ", u" is empty"};
constexpr TUiText NotDottedQuadText{u"가 점으로 나뉜 0~255의 숫자 네 개가 아니어서 ",
                                    u" is not four numbers from 0 to 255 separated by dots"};
constexpr TUiText NumberAbove255Text{u"에 255보다 큰 숫자가 있어 ", u" has a number above 255"};
constexpr TUiText LeadingZeroText{
    u"에 0으로 시작하는 숫자가 있어(Windows는 8진수로 읽습니다) ",
    u" has a number with a leading zero, which Windows reads as octal"};
constexpr TUiText MaskNotContiguousText{u"가 앞에서부터 이어진 1로 된 마스크가 아니어서 ",
                                        u" is not a contiguous mask (its ones must come first)"};
constexpr TUiText NameUnsafeText{u"에 큰따옴표나 줄 바꿈 같은 제어 문자가 있어 ",
                                 u" contains a double quote, a line break or another control "
                                 u"character"};

// What a refusal leaves undone: before the address command nothing has run;
// at the DNS step the address command has.
constexpr TUiText NothingRunText{u"명령을 실행하지 않았습니다.", u"; no command was run."};
constexpr TUiText DnsNotRunText{u"DNS 명령을 실행하지 않았습니다.",
                                u"; the DNS commands were not run."};

const TUiText& ProblemText(Ipv4Problem Problem) {
  switch (Problem) {
    case Ipv4Problem::Empty:
      return EmptyText;
    case Ipv4Problem::NumberAbove255:
      return NumberAbove255Text;
    case Ipv4Problem::LeadingZero:
      return LeadingZeroText;
    case Ipv4Problem::MaskNotContiguous:
      return MaskNotContiguousText;
    case Ipv4Problem::None:
    case Ipv4Problem::NotDottedQuad:
      break;
  }
  return NotDottedQuadText;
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
      Refuse(ConnectionNameField, NameUnsafeText);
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
  std::string Value(const TUiText& Field, const Ipv4Reading& Reading, bool MayBeEmpty) {
    if (FRefusal || (Reading.Problem == Ipv4Problem::Empty && MayBeEmpty)) {
      return {};
    }
    if (!Reading.Valid()) {
      Refuse(Field, ProblemText(Reading.Problem));
      return {};
    }
    return FormatIpv4(Reading.Value);
  }
  void Refuse(const TUiText& Field, const TUiText& Problem) {
    FRefusal = Pick(FKoreanUI, Field) + Pick(FKoreanUI, Problem) + Pick(FKoreanUI, FNotRun);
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
  return {Reader.Address(AddressField, Values.Address, false), Reader.Mask(MaskField, Values.Mask),
          Reader.Address(GatewayField, Values.Gateway, true)};
}

TCheckedServers ReadServers(TValueReader& Reader, const TApplyValues& Values) {
  return {Reader.Address(Dns1Field, Values.Dns1, true),
          Reader.Address(Dns2Field, Values.Dns2, true)};
}

// Every value that goes into a command, checked before any command runs:
// the refusal of the first that cannot go in, or the address values.
struct TCheckedValues {
  std::optional<std::string> Refusal;
  TCheckedAddress Address;
};

TCheckedValues CheckValues(bool KoreanUI, const TApplyValues& Values) {
  TValueReader reader(KoreanUI, NothingRunText);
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
  const std::string count = std::to_string(tail.OmittedCharacters);
  const std::string note =
      KoreanUI ? platform::Utf16ToAnsi(u"(앞의 ") + count + platform::Utf16ToAnsi(u"자 생략)")
               : "(" + count + " earlier characters left out)";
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
      line =
          Pick(KoreanUI, {u"명령을 시작할 수 없습니다: ", u"The command could not be started: "});
      break;
    case platform::ProcessOutcome::Exited:
      line = KoreanUI
                 ? platform::Utf16ToAnsi(u"명령이 종료 코드 ") + std::to_string(Result.ExitCode) +
                       platform::Utf16ToAnsi(u"(으)로 끝났습니다.")
                 : "The command ended with exit code " + std::to_string(Result.ExitCode) + ".";
      break;
    case platform::ProcessOutcome::TimedOut: {
      const auto seconds =
          std::to_string(std::chrono::ceil<std::chrono::seconds>(TimeLimit).count());
      line = KoreanUI ? platform::Utf16ToAnsi(u"명령이 ") + seconds +
                            platform::Utf16ToAnsi(u"초 안에 끝나지 않아 중단되었습니다.")
                      : "The command did not end within " + seconds + " seconds and was stopped.";
      break;
    }
  }
  const std::string text = ShownOutput(KoreanUI, Result.Text);
  if (Result.Outcome == platform::ProcessOutcome::NotStarted) {
    return line + text;
  }
  return text.empty() ? line : line + "\n" + text;
}

}  // namespace

std::string ApplyStepText(bool KoreanUI, TApplyStep Step) {
  switch (Step) {
    case TApplyStep::Address:
    case TApplyStep::AddressCommand:
      return Pick(KoreanUI, AddressStepText);
    case TApplyStep::Dns:
      return Pick(KoreanUI, DnsStepText);
    case TApplyStep::Checking:
    case TApplyStep::Finished:
      break;
  }
  return Pick(KoreanUI, CheckingText);
}

std::string ApplyOutcomeText(bool KoreanUI, bool Success) {
  return Pick(KoreanUI, Success ? SuccessText : FailureText);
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
    const TApplyValues values = FFrontEnd.Values();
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
    const TApplyValues dns = FFrontEnd.Values();
    TValueReader reader(FKoreanUI, DnsNotRunText);
    reader.Name(dns.Connection);
    std::vector<std::string> commands;
    TCheckedServers servers;
    if (dns.AutoDns) {
      commands.push_back(AutoDnsCommand(dns.Connection));
    } else {
      servers = ReadServers(reader, dns);
      if (!reader.Refusal()) {
        commands.push_back(FirstStaticDnsCommand(dns.Connection, servers.Dns1));
        // Without an alternate server there is nothing to add.
        if (!servers.Dns2.empty()) {
          commands.push_back(SecondStaticDnsCommand(dns.Connection, servers.Dns2));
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
};

}  // namespace

TApplyOutcome RunApplySequence(bool KoreanUI, const TOperationServices& Services,
                               TApplyFrontEnd& FrontEnd) {
  FrontEnd.Step(TApplyStep::Address);
  TApplyRun run(KoreanUI, Services, FrontEnd);
  return run.Run();
}

}  // namespace zandel
