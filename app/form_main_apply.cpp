// The Apply button: runs the netsh commands for the window's settings one
// after the other, animates the status panel meanwhile and reports the outcome
// in the status line and a message box. A command counts as done only when it
// started and exited with 0; what a failed one printed is shown below the
// status text.

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_main.h"
#include "app/interface_language.h"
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

void TFormMain::BtnApplyClick() {
  Screen->SetCursor(TCursor::crHourGlass);
  BtnApply->SetEnabled(false);
  PanelStatue->SetVisible(true);
  FProgressUp = true;
  TimerStatus->SetEnabled(true);

  // Why the sequence failed, shown below the status text in the message box.
  std::string details;
  // The clean-up; its message box shows whatever the status line holds.
  const auto finish = [this, &details](bool Failed) {
    TimerStatus->SetEnabled(false);
    std::string message = LblMsg->Caption();
    if (Failed && !details.empty())
      message += "\n\n" + details;
    Application->ShowMessage(message);
    PanelStatue->SetVisible(false);
    ProgressBar1->SetPosition(ProgressBar1->Min());
    BtnApply->SetEnabled(true);
    Screen->SetCursor(TCursor::crDefault);
  };

  bool success = false;
  try {
    ProgressBar1->SetPosition(2);
    PanelStatue->Repaint();
    LblMsg->SetCaption(Pick(FKoreanUI, AddressStepText));
    LblMsg->Repaint();

    TCommandRunner runner(FServices.Commands, [this] { Application->ProcessMessages(); });
    const auto run = [&](const std::string& CmdLine) {
      const TCommandResult result = runner.RunCommand(CmdLine, "", platform::HiddenWindow);
      if (result.Result() != 0)
        details = FailureDetails(FKoreanUI, result, runner.TimeLimit());
      return result.Result() == 0;
    };

    // Every value that goes into a command is checked before any command runs.
    const std::string connection = BoxMyNetwork->Text();
    const bool autoAddress = ChkAutoIP->Checked();
    std::vector<TCheckedValue> values{{&ConnectionNameField, connection}};
    if (!autoAddress) {
      values.push_back({&AddressField, EditAddress->Text()});
      values.push_back({&MaskField, EditMask->Text()});
      values.push_back({&GatewayField, EditGateway->Text()});
    }
    if (!ChkAutoDNS->Checked()) {
      values.push_back({&Dns1Field, EditDNS1->Text()});
      values.push_back({&Dns2Field, EditDNS2->Text()});
    }
    std::optional<std::string> refusal = RefusalReason(FKoreanUI, values);

    bool addressDone = false;
    if (refusal) {
      details = *refusal;
    } else {
      const std::string addressCommand =
          autoAddress ? AutoAddressCommand(connection)
                      : StaticAddressCommand(connection, EditAddress->Text(), EditMask->Text(),
                                             EditGateway->Text());
      ProgressBar1->SetPosition(5);
      // netsh refuses DHCP on a connection that has it already; nothing would
      // change, so the step counts as done.
      addressDone =
          (autoAddress && runner.ConnectionDhcpState(connection) == platform::DhcpState::Enabled) ||
          run(addressCommand);
    }

    if (addressDone) {
      LblMsg->SetCaption(Pick(FKoreanUI, DnsStepText));
      LblMsg->Repaint();

      // The boxes are read again when the DNS commands are built, so they are
      // checked again: a handler run while the address command waited may
      // have changed them.
      const std::string dnsConnection = BoxMyNetwork->Text();
      std::vector<std::string> dnsCommands;
      if (ChkAutoDNS->Checked()) {
        refusal = RefusalReason(FKoreanUI, {{&ConnectionNameField, dnsConnection}});
        dnsCommands.push_back(AutoDnsCommand(dnsConnection));
      } else {
        const std::string dns1 = EditDNS1->Text();
        const std::string dns2 = EditDNS2->Text();
        refusal = RefusalReason(
            FKoreanUI,
            {{&ConnectionNameField, dnsConnection}, {&Dns1Field, dns1}, {&Dns2Field, dns2}});
        dnsCommands.push_back(FirstStaticDnsCommand(dnsConnection, dns1));
        // Without an alternate server there is nothing to add.
        if (!dns2.empty())
          dnsCommands.push_back(SecondStaticDnsCommand(dnsConnection, dns2));
      }
      if (refusal) {
        details = *refusal;
      } else {
        success = std::all_of(dnsCommands.begin(), dnsCommands.end(), run);
      }
    }

    ProgressBar1->SetPosition(10);
    LblMsg->SetCaption(Pick(FKoreanUI, success ? SuccessText : FailureText));
  } catch (...) {
    finish(false);
    throw;
  }
  finish(!success);
}

void TFormMain::TimerStatusTimer() {
  const int position = ProgressBar1->Position();
  const int low = ProgressBar1->Min();
  const int high = std::max(low, ProgressBar1->Max());
  if (FProgressUp && position >= high) {
    FProgressUp = false;
  } else if (!FProgressUp && position <= low) {
    FProgressUp = true;
  }
  // The bar shows a position beyond either end as that end.
  ProgressBar1->SetPosition(std::clamp(position + (FProgressUp ? 2 : -2), low, high));
}

}  // namespace zandel
