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
#include "app/output_tail.h"
#include "netconfig/command_runner.h"
#include "netconfig/ipv4/ipv4.h"
#include "netconfig/netsh_commands.h"
#include "platform/codepage.h"

namespace zandel {

namespace {

// Every text in two forms; the window's flag picks one when it is shown.
struct TUiText {
  std::u16string_view Korean;
  std::u16string_view English;
};

std::string Pick(bool KoreanUI, const TUiText& Text) {
  return platform::Utf16ToAnsi(KoreanUI ? Text.Korean : Text.English);
}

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

// What follows a box's name when its text is refused. The names above end
// in a vowel, so the Korean texts take the particle "가".
constexpr TUiText EmptyText{u"가 비어 있어 명령을 실행하지 않았습니다.",
                            u" is empty; no command was run."};
constexpr TUiText NotDottedQuadText{
    u"가 점으로 나뉜 0~255의 숫자 네 개가 아니어서 명령을 실행하지 않았습니다.",
    u" is not four numbers from 0 to 255 separated by dots; no command was run."};
constexpr TUiText NumberAbove255Text{u"에 255보다 큰 숫자가 있어 명령을 실행하지 않았습니다.",
                                     u" has a number above 255; no command was run."};
constexpr TUiText LeadingZeroText{
    u"에 0으로 시작하는 숫자가 있어(Windows는 8진수로 읽습니다) 명령을 실행하지 않았습니다.",
    u" has a number with a leading zero, which Windows reads as octal; no command was run."};
constexpr TUiText MaskNotContiguousText{
    u"가 앞에서부터 이어진 1로 된 마스크가 아니어서 명령을 실행하지 않았습니다.",
    u" is not a contiguous mask (its ones must come first); no command was run."};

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
std::optional<std::string> NameRefusal(bool KoreanUI, std::string_view Name) {
  if (!UnsafeCommandValue(Name)) {
    return std::nullopt;
  }
  const std::string field = Pick(KoreanUI, ConnectionNameField);
  return KoreanUI ? field + platform::Utf16ToAnsi(
                                u"에 큰따옴표나 줄 바꿈 같은 제어 문자가 있어 명령을 "
                                u"실행하지 않았습니다.")
                  : field +
                        " contains a double quote, a line break or another control "
                        "character; no command was run.";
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

TReadBoxes ReadAddressBoxes(bool KoreanUI, const std::vector<TAddressBox>& Boxes) {
  TReadBoxes read;
  for (const TAddressBox& box : Boxes) {
    const Ipv4Reading reading = box.IsMask ? ReadIpv4Mask(box.Text) : ReadIpv4(box.Text);
    if (reading.Problem == Ipv4Problem::Empty && box.MayBeEmpty) {
      read.Values.emplace_back();
    } else if (reading.Valid()) {
      read.Values.push_back(FormatIpv4(reading.Value));
    } else {
      read.Refusal = Pick(KoreanUI, *box.Field) + Pick(KoreanUI, ProblemText(reading.Problem));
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
  const std::string text = ShownOutput(KoreanUI, Result.Text);
  if (Result.Status == TCommandStatus::NotStarted) {
    return line + text;
  }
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
    if (Failed && !details.empty()) {
      message += "\n\n" + details;
    }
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
      if (result.Result() != 0) {
        details = FailureDetails(FKoreanUI, result, runner.TimeLimit());
      }
      return result.Result() == 0;
    };

    // Every value that goes into a command is checked before any command
    // runs; the commands get the values as read, without their blanks.
    const std::string connection = BoxMyNetwork->Text();
    const bool autoAddress = ChkAutoIP->Checked();
    std::optional<std::string> refusal = NameRefusal(FKoreanUI, connection);
    std::vector<TAddressBox> boxes;
    if (!autoAddress) {
      boxes.push_back({&AddressField, EditAddress->Text(), false, false});
      boxes.push_back({&MaskField, EditMask->Text(), true, false});
      boxes.push_back({&GatewayField, EditGateway->Text(), false, true});
    }
    if (!ChkAutoDNS->Checked()) {
      boxes.push_back({&Dns1Field, EditDNS1->Text(), false, true});
      boxes.push_back({&Dns2Field, EditDNS2->Text(), false, true});
    }
    TReadBoxes read = ReadAddressBoxes(FKoreanUI, boxes);
    if (!refusal) {
      refusal = read.Refusal;
    }

    bool addressDone = false;
    if (refusal) {
      details = *refusal;
    } else {
      const std::vector<std::string>& values = read.Values;
      const std::string addressCommand =
          autoAddress ? AutoAddressCommand(connection)
                      : StaticAddressCommand(connection, values[0], values[1], values[2]);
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
      refusal = NameRefusal(FKoreanUI, dnsConnection);
      std::vector<std::string> dnsCommands;
      if (ChkAutoDNS->Checked()) {
        dnsCommands.push_back(AutoDnsCommand(dnsConnection));
      } else {
        read = ReadAddressBoxes(FKoreanUI, {{&Dns1Field, EditDNS1->Text(), false, true},
                                            {&Dns2Field, EditDNS2->Text(), false, true}});
        if (!refusal) {
          refusal = read.Refusal;
        }
        if (!refusal) {
          dnsCommands.push_back(FirstStaticDnsCommand(dnsConnection, read.Values[0]));
          // Without an alternate server there is nothing to add.
          if (!read.Values[1].empty()) {
            dnsCommands.push_back(SecondStaticDnsCommand(dnsConnection, read.Values[1]));
          }
        }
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
