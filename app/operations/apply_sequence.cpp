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

// A connection name that would end its quotes or start a line of its own.
std::optional<std::string> NameRefusal(bool KoreanUI, std::string_view Name,
                                       const TUiText& NotRun) {
  if (!UnsafeCommandValue(Name)) {
    return std::nullopt;
  }
  return Pick(KoreanUI, ConnectionNameField) + Pick(KoreanUI, NameUnsafeText) +
         Pick(KoreanUI, NotRun);
}

// A box whose text goes into a command as one IPv4 value.
struct TAddressBox {
  const TUiText* Field;
  std::string Text;
  bool IsMask = false;
  bool MayBeEmpty = false;
};

// Each box read as its argument must be: the refusal of the first that is
// not, or the values to put into the commands, blanks dropped, in box order.
struct TReadBoxes {
  std::optional<std::string> Refusal;
  std::vector<std::string> Values;
};

TReadBoxes ReadAddressBoxes(bool KoreanUI, const std::vector<TAddressBox>& Boxes,
                            const TUiText& NotRun) {
  TReadBoxes read;
  for (const TAddressBox& box : Boxes) {
    const Ipv4Reading reading = box.IsMask ? ReadIpv4Mask(box.Text) : ReadIpv4(box.Text);
    if (reading.Problem == Ipv4Problem::Empty && box.MayBeEmpty) {
      read.Values.emplace_back();
    } else if (reading.Valid()) {
      read.Values.push_back(FormatIpv4(reading.Value));
    } else {
      read.Refusal = Pick(KoreanUI, *box.Field) + Pick(KoreanUI, ProblemText(reading.Problem)) +
                     Pick(KoreanUI, NotRun);
      return read;
    }
  }
  return read;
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

TApplyOutcome RunApplySequence(bool KoreanUI, const TOperationServices& Services,
                               TApplyFrontEnd& FrontEnd) {
  TApplyOutcome outcome;
  FrontEnd.Step(TApplyStep::Address);

  // The front end's turn while a program runs comes before whatever the
  // services do then.
  const TCommandServices commands =
      FrontEnd.WorksWhileCommandsRun()
          ? WithWorkWhileProgramsRun(Services.Commands,
                                     [&FrontEnd] { FrontEnd.WhileCommandRuns(); })
          : Services.Commands;
  TCommandRunner runner(commands, [&FrontEnd] { FrontEnd.ProcessMessages(); });
  const auto run = [&](const std::string& CmdLine) {
    FrontEnd.CommandStarting(CmdLine);
    const TCommandResult result = runner.RunCommand(CmdLine, "", platform::HiddenWindow);
    if (result.Result() != 0) {
      outcome.Details = FailureDetails(KoreanUI, result, runner.TimeLimit());
    }
    FrontEnd.CommandEnded(CmdLine, result);
    return result.Result() == 0;
  };

  // Every value that goes into a command is checked before any command
  // runs; the commands get the values as read, without their blanks.
  const TApplyValues values = FrontEnd.Values();
  std::optional<std::string> refusal = NameRefusal(KoreanUI, values.Connection, NothingRunText);
  std::vector<TAddressBox> boxes;
  if (!values.AutoAddress) {
    boxes.push_back({&AddressField, values.Address, false, false});
    boxes.push_back({&MaskField, values.Mask, true, false});
    boxes.push_back({&GatewayField, values.Gateway, false, true});
  }
  if (!values.AutoDns) {
    boxes.push_back({&Dns1Field, values.Dns1, false, true});
    boxes.push_back({&Dns2Field, values.Dns2, false, true});
  }
  TReadBoxes read = ReadAddressBoxes(KoreanUI, boxes, NothingRunText);
  if (!refusal) {
    refusal = read.Refusal;
  }
  if (refusal) {
    outcome.Details = *refusal;
    FrontEnd.Step(TApplyStep::Finished);
    return outcome;
  }

  // What the read-back compares the connection with: the values as the
  // commands got them.
  TAskedSettings asked;
  asked.Connection = values.Connection;
  asked.AutoAddress = values.AutoAddress;
  if (!values.AutoAddress) {
    asked.Address = read.Values[0];
    asked.Mask = read.Values[1];
    asked.Gateway = read.Values[2];
  }
  asked.DnsApplied = false;

  const std::string addressCommand =
      values.AutoAddress
          ? AutoAddressCommand(values.Connection)
          : StaticAddressCommand(values.Connection, asked.Address, asked.Mask, asked.Gateway);
  FrontEnd.Step(TApplyStep::AddressCommand);
  // netsh refuses DHCP on a connection that has it already; nothing would
  // change, so the step counts as done.
  asked.AddressApplied = (values.AutoAddress && runner.ConnectionDhcpState(values.Connection) ==
                                                    platform::DhcpState::Enabled) ||
                         run(addressCommand);

  if (asked.AddressApplied) {
    FrontEnd.Step(TApplyStep::Dns);
    // Read again when the DNS commands are built, so checked again: a handler
    // run while the address command waited may have changed them.
    const TApplyValues dns = FrontEnd.Values();
    refusal = NameRefusal(KoreanUI, dns.Connection, DnsNotRunText);
    std::vector<std::string> dnsCommands;
    std::vector<std::string> servers{{}, {}};
    if (dns.AutoDns) {
      dnsCommands.push_back(AutoDnsCommand(dns.Connection));
    } else {
      read = ReadAddressBoxes(
          KoreanUI, {{&Dns1Field, dns.Dns1, false, true}, {&Dns2Field, dns.Dns2, false, true}},
          DnsNotRunText);
      if (!refusal) {
        refusal = read.Refusal;
      }
      if (!refusal) {
        servers = read.Values;
        dnsCommands.push_back(FirstStaticDnsCommand(dns.Connection, servers[0]));
        // Without an alternate server there is nothing to add.
        if (!servers[1].empty()) {
          dnsCommands.push_back(SecondStaticDnsCommand(dns.Connection, servers[1]));
        }
      }
    }
    if (refusal) {
      outcome.Details = *refusal;
    } else {
      outcome.Success = std::all_of(dnsCommands.begin(), dnsCommands.end(), run);
      asked.AutoDns = dns.AutoDns;
      asked.Dns1 = servers[0];
      asked.Dns2 = servers[1];
      asked.DnsApplied = outcome.Success;
    }
  }

  FrontEnd.Step(TApplyStep::Checking);
  const TSettingsInForce inForce = ReadBackSettings(asked, commands, Services.ReadBack,
                                                    [&FrontEnd] { FrontEnd.ProcessMessages(); });
  outcome.ReadBack = ReadBackText(KoreanUI, asked, inForce);
  FrontEnd.Step(TApplyStep::Finished);
  return outcome;
}

}  // namespace zandel
