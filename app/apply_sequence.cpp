#include "app/apply_sequence.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/interface_language.h"
#include "app/settings_readback.h"
#include "netconfig/command_runner.h"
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

struct TCheckedValue {
  const TUiText* Field;
  std::string Value;
};

// The one-line reason for refusing to run any command, or none when every
// value may go into a command line.
std::optional<std::string> RefusalReason(bool KoreanUI, const std::vector<TCheckedValue>& Values) {
  for (const TCheckedValue& value : Values) {
    if (!UnsafeCommandValue(value.Value))
      continue;
    const std::string field = Pick(KoreanUI, *value.Field);
    return KoreanUI ? field + platform::Utf16ToAnsi(
                                  u"에 큰따옴표나 줄 바꿈 같은 제어 문자가 있어 명령을 "
                                  u"실행하지 않았습니다.")
                    : field +
                          " contains a double quote, a line break or another control "
                          "character; no command was run.";
  }
  return std::nullopt;
}

std::string WithoutTrailingBlanks(std::string Text) {
  while (!Text.empty() && (Text.back() == '\r' || Text.back() == '\n' || Text.back() == ' ' ||
                           Text.back() == '\t')) {
    Text.pop_back();
  }
  return Text;
}

// What the message box adds below the status text for a command not done.
std::string FailureDetails(bool KoreanUI, const TCommandResult& Result,
                           std::chrono::milliseconds TimeLimit) {
  std::string line;
  switch (Result.Status) {
    case TCommandStatus::Done:
      return {};
    case TCommandStatus::NotStarted:
      line =
          Pick(KoreanUI, {u"명령을 시작할 수 없습니다: ", u"The command could not be started: "});
      break;
    case TCommandStatus::Failed:
      line = KoreanUI
                 ? platform::Utf16ToAnsi(u"명령이 종료 코드 ") + std::to_string(Result.ExitCode) +
                       platform::Utf16ToAnsi(u"(으)로 끝났습니다.")
                 : "The command ended with exit code " + std::to_string(Result.ExitCode) + ".";
      break;
    case TCommandStatus::TimedOut: {
      const auto seconds =
          std::to_string(std::chrono::ceil<std::chrono::seconds>(TimeLimit).count());
      line = KoreanUI ? platform::Utf16ToAnsi(u"명령이 ") + seconds +
                            platform::Utf16ToAnsi(u"초 안에 끝나지 않아 중단되었습니다.")
                      : "The command did not end within " + seconds + " seconds and was stopped.";
      break;
    }
  }
  const std::string text = WithoutTrailingBlanks(Result.Text);
  if (Result.Status == TCommandStatus::NotStarted)
    return line + text;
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

TApplyOutcome RunApplySequence(bool KoreanUI, const FormServices& Services,
                               TApplyFrontEnd& FrontEnd) {
  TApplyOutcome outcome;
  FrontEnd.Step(TApplyStep::Address);

  TCommandRunner runner(Services.Commands, [&FrontEnd] { FrontEnd.ProcessMessages(); });
  const auto run = [&](const std::string& CmdLine) {
    FrontEnd.CommandStarting(CmdLine);
    const TCommandResult result = runner.RunCommand(CmdLine, "", platform::HiddenWindow);
    if (result.Result() != 0) {
      outcome.Details = FailureDetails(KoreanUI, result, runner.TimeLimit());
    }
    FrontEnd.CommandEnded(CmdLine, result);
    return result.Result() == 0;
  };

  // Every value that goes into a command is checked before any command runs.
  const TApplyValues values = FrontEnd.Values();
  std::vector<TCheckedValue> checked{{&ConnectionNameField, values.Connection}};
  if (!values.AutoAddress) {
    checked.push_back({&AddressField, values.Address});
    checked.push_back({&MaskField, values.Mask});
    checked.push_back({&GatewayField, values.Gateway});
  }
  if (!values.AutoDns) {
    checked.push_back({&Dns1Field, values.Dns1});
    checked.push_back({&Dns2Field, values.Dns2});
  }
  std::optional<std::string> refusal = RefusalReason(KoreanUI, checked);
  if (refusal) {
    outcome.Details = *refusal;
    FrontEnd.Step(TApplyStep::Finished);
    return outcome;
  }

  // What the read-back compares the connection with: only the steps that
  // reported success, since a failed one has said why already.
  TAskedSettings asked;
  static_cast<TApplyValues&>(asked) = values;
  asked.DnsApplied = false;

  const std::string addressCommand =
      values.AutoAddress
          ? AutoAddressCommand(values.Connection)
          : StaticAddressCommand(values.Connection, values.Address, values.Mask, values.Gateway);
  FrontEnd.Step(TApplyStep::AddressCommand);
  // netsh refuses DHCP on a connection that has it already; nothing would
  // change, so the step counts as done.
  asked.AddressApplied = (values.AutoAddress && runner.ConnectionDhcpState(values.Connection) ==
                                                    platform::DhcpState::Enabled) ||
                         run(addressCommand);

  if (asked.AddressApplied) {
    FrontEnd.Step(TApplyStep::Dns);
    // Read again, so checked again.
    const TApplyValues dns = FrontEnd.Values();
    std::vector<std::string> dnsCommands;
    if (dns.AutoDns) {
      refusal = RefusalReason(KoreanUI, {{&ConnectionNameField, dns.Connection}});
      dnsCommands.push_back(AutoDnsCommand(dns.Connection));
    } else {
      refusal = RefusalReason(
          KoreanUI,
          {{&ConnectionNameField, dns.Connection}, {&Dns1Field, dns.Dns1}, {&Dns2Field, dns.Dns2}});
      dnsCommands.push_back(FirstStaticDnsCommand(dns.Connection, dns.Dns1));
      // Without an alternate server there is nothing to add.
      if (!dns.Dns2.empty()) {
        dnsCommands.push_back(SecondStaticDnsCommand(dns.Connection, dns.Dns2));
      }
    }
    if (refusal) {
      outcome.Details = *refusal;
    } else {
      outcome.Success = std::all_of(dnsCommands.begin(), dnsCommands.end(), run);
      asked.AutoDns = dns.AutoDns;
      asked.Dns1 = dns.Dns1;
      asked.Dns2 = dns.Dns2;
      asked.DnsApplied = outcome.Success;
    }
  }

  FrontEnd.Step(TApplyStep::Checking);
  const TSettingsInForce inForce =
      ReadBackSettings(asked, Services.CaptureIpconfig, Services.ReadBack,
                       [&FrontEnd] { FrontEnd.ProcessMessages(); });
  outcome.ReadBack = ReadBackText(KoreanUI, asked, inForce);
  FrontEnd.Step(TApplyStep::Finished);
  return outcome;
}

}  // namespace zandel
