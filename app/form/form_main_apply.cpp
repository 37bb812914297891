// The Apply button: runs the apply sequence (app/operations/apply_sequence.h,
// elevated where it must be: app/operations/elevated_apply.h) on the window's
// boxes, animates the status panel meanwhile and reports the outcome
// in the status line and a message box, with what failed and what the
// connection now has below the status text.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/form/form_main.h"
#include "app/operations/apply_sequence.h"
#include "app/operations/elevated_apply.h"
#include "netconfig/command_runner.h"

namespace zandel {

namespace {

// The window as the sequence's front end: the values come from the boxes,
// the steps show in the status panel. What the click and each step change on
// the window is changed once the next program has started, while this thread
// would only wait for it: the changes are painted during that wait all the
// same, and the program starts that much sooner. Whatever may look at the
// window before then (a message pass, the message box at the end) has them
// made first.
class TWindowApply final : public TApplyFrontEnd {
 public:
  TWindowApply(TFormMain& Form, std::function<void()> Start) : FForm(Form) {
    FOwed.push_back(std::move(Start));
  }

  TApplyValues Values() override {
    TApplyValues values;
    values.Connection = FForm.BoxMyNetwork->Text();
    values.AutoAddress = FForm.ChkAutoIP->Checked();
    // Boxes that no command uses are not read.
    if (!values.AutoAddress) {
      values.Address = FForm.EditAddress->Text();
      values.Mask = FForm.EditMask->Text();
      values.Gateway = FForm.EditGateway->Text();
    }
    values.AutoDns = FForm.ChkAutoDNS->Checked();
    if (!values.AutoDns) {
      values.Dns1 = FForm.EditDNS1->Text();
      values.Dns2 = FForm.EditDNS2->Text();
    }
    return values;
  }

  void Step(TApplyStep Step) override {
    FOwed.push_back([this, Step] { Show(Step); });
  }

  void CommandStarting(const std::string& /*CmdLine*/) override {}
  // The sequence ends with a message box, which may be made ready meanwhile
  // too.
  void WhileCommandRuns() override {
    MakeOwedChanges();
    FForm.Application->PrepareMessage();
  }
  void CommandEnded(const std::string& /*CmdLine*/, const TCommandResult& /*Result*/) override {}
  void ProcessMessages() override {
    MakeOwedChanges();
    FForm.Application->ProcessMessages();
  }

  void MakeOwedChanges() {
    std::vector<std::function<void()>> owed;
    owed.swap(FOwed);
    for (const std::function<void()>& change : owed) {
      change();
    }
  }

 private:
  void Show(TApplyStep Step) {
    switch (Step) {
      case TApplyStep::Address:
        FForm.ProgressBar1->SetPosition(2);
        FForm.PanelStatue->Repaint();
        ShowStatus(Step);
        break;
      case TApplyStep::AddressCommand:
        FForm.ProgressBar1->SetPosition(5);
        break;
      case TApplyStep::Dns:
      case TApplyStep::Checking:
        ShowStatus(Step);
        break;
      case TApplyStep::Finished:
        FForm.ProgressBar1->SetPosition(10);
        break;
    }
  }

  // Repainted: the program's wait, which comes next, paints it.
  void ShowStatus(TApplyStep Step) {
    FForm.LblMsg->SetCaption(ApplyStepText(FForm.KoreanUI(), Step));
    FForm.LblMsg->Repaint();
  }

  TFormMain& FForm;
  std::vector<std::function<void()>> FOwed;
};

}  // namespace

void TFormMain::BtnApplyClick() {
  TWindowApply frontEnd(*this, [this] {
    Screen->SetCursor(TCursor::crHourGlass);
    BtnApply->SetEnabled(false);
    PanelStatue->SetVisible(true);
    FProgressUp = true;
    TimerStatus->SetEnabled(true);
  });

  // The clean-up; its message box shows whatever the status line holds, then
  // why the sequence failed and what the connection now has (nothing more
  // when an error ended the sequence).
  const auto finish = [this](const std::optional<TApplyOutcome>& Outcome) {
    TimerStatus->SetEnabled(false);
    std::string message = LblMsg->Caption();
    if (Outcome && !Outcome->Success && !Outcome->Details.empty()) {
      message.append("\n\n").append(Outcome->Details);
    }
    if (Outcome && !Outcome->ReadBack.empty()) {
      message.append("\n\n").append(Outcome->ReadBack);
    }
    Application->ShowMessage(message);
    PanelStatue->SetVisible(false);
    ProgressBar1->SetPosition(ProgressBar1->Min());
    BtnApply->SetEnabled(true);
    Screen->SetCursor(TCursor::crDefault);
  };

  std::optional<TApplyOutcome> outcome;
  try {
    outcome = RunApply(FKoreanUI, FServices, frontEnd);
    frontEnd.MakeOwedChanges();
    LblMsg->SetCaption(outcome->ConsentRefused ? ConsentRefusedText(FKoreanUI)
                                               : ApplyOutcomeText(FKoreanUI, outcome->Success));
  } catch (...) {
    frontEnd.MakeOwedChanges();
    finish(std::nullopt);
    throw;
  }
  finish(outcome);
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
