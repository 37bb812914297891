#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/form/form_main.h"
#include "app/operations/connections_in_force.h"
#include "app/operations/interface_language.h"
#include "app/operations/ui_texts.h"
#include "netconfig/ipconfig_capture.h"
#include "netconfig/ipconfig_parser.h"
#include "platform/codepage.h"

namespace zandel {

namespace {

void SetWhenChanged(TEdit& Box, const std::string& Present, const std::string& Parsed) {
  if (Parsed != Present) {
    Box.SetText(Parsed);
  }
}

// What the boxes hold: the connection whose settings are read, and the
// settings that stand where ipconfig shows none. With them, the system's
// adapter data, read as they are, while ipconfig runs: reading it takes
// longer than the parse (several milliseconds under Wine), and it is as
// current then as once ipconfig has ended. A failure to read it is raised
// where the data is used.
struct TBoxesBefore {
  std::string Connection;
  TCurrentSettings Present;
  std::optional<TConnectionList> System;
  std::exception_ptr SystemFailure;
};

TBoxesBefore ReadBoxes(TFormMain& Form) {
  TBoxesBefore boxes{Form.BoxMyNetwork->Text(),
                     {Form.EditAddress->Text(), Form.EditMask->Text(), Form.EditGateway->Text(),
                      Form.EditDNS1->Text(), Form.EditDNS2->Text()},
                     std::nullopt,
                     nullptr};
  try {
    boxes.System = SystemConnections(Form.Services().Commands);
  } catch (...) {
    boxes.SystemFailure = std::current_exception();
  }
  return boxes;
}

// Parsed from the text rather than from Memo1's lines, which wrap at the box's
// width: the parser sees the lines as ipconfig printed them.
void ShowOutput(TFormMain& Form, const std::string& Text, const TBoxesBefore* Boxes) {
  Form.ProgressBar1->SetPosition(4);
  Form.Memo1->SetText(Text);
  Form.ProgressBar1->SetPosition(6);
  Form.ProgressBar1->SetPosition(7);
  if (Boxes != nullptr) {
    const TCurrentSettings& present = Boxes->Present;
    // The capture has already made every line valid ANSI text, so the address
    // needs no further round trip through UTF-16. With several adapters the
    // boxes show the chosen connection's own settings, from the system's
    // adapter data where it names the connection.
    if (Boxes->SystemFailure) {
      std::rethrow_exception(Boxes->SystemFailure);
    }
    const TCurrentSettings parsed =
        CurrentSettingsOf(Boxes->System, Text, Boxes->Connection,
                          Form.Services().Commands.SameConnectionName, present);
    SetWhenChanged(*Form.EditAddress, present.Address, parsed.Address);
    SetWhenChanged(*Form.EditMask, present.Mask, parsed.Mask);
    SetWhenChanged(*Form.EditGateway, present.Gateway, parsed.Gateway);
    SetWhenChanged(*Form.EditDNS1, present.Dns1, parsed.Dns1);
    SetWhenChanged(*Form.EditDNS2, present.Dns2, parsed.Dns2);
  } else {
    TStrings& items = Form.BoxMyNetwork->Items();
    items.Clear();
    for (const std::string& name : ParseConnectionNames(SplitIpconfigLines(Text))) {
      items.Add(name);
    }
  }
  Form.ProgressBar1->SetPosition(9);
}

}  // namespace

void TFormMain::ShowReadingPanel() {
  PanelStatue->SetVisible(true);
  PanelStatue->Repaint();
  LblMsg->SetCaption(Pick(FKoreanUI, text::ReadingSettings));
  LblMsg->Repaint();
  ProgressBar1->SetPosition(1);
  ProgressBar1->SetPosition(2);
  // The capture blocks this thread until ipconfig has ended, so the bar is
  // painted now or not at all.
  ProgressBar1->SetPosition(3);
  ProgressBar1->Repaint();
}

// Reading the settings fails silently: whatever goes wrong, the boxes and the
// list stay as they were, no message is shown, and the panel goes away.
void TFormMain::GetIP(bool ReadCurrent) {
  // Where the system keeps adapter data the list comes from it, and ipconfig
  // is not run for it: nothing shows its text at start-up.
  if (!ReadCurrent) {
    try {
      if (const std::optional<TConnectionList> system = SystemConnections(FServices.Commands)) {
        TStrings& items = BoxMyNetwork->Items();
        items.Clear();
        for (const TConnectionSettings& each : *system) {
          items.Add(each.Connection);
        }
        return;
      }
    } catch (const std::exception&) {
      // The text is read instead.
    }
  }
  // ipconfig is started first and the panel shown while it runs: it is on
  // the screen for the wait all the same, and ipconfig does not wait for it.
  // When ipconfig does not start, the panel is shown all the same, so that
  // every outcome leaves it as showing it first would.
  bool shown = false;
  const auto showPanel = [this, &shown] {
    if (!std::exchange(shown, true)) {
      ShowReadingPanel();
    }
  };
  // The boxes are read while ipconfig runs too: nothing can change them
  // before it ends, as this thread only waits for it.
  std::optional<TBoxesBefore> boxes;
  const auto readBoxes = [this, &boxes, ReadCurrent] {
    if (ReadCurrent && !boxes) {
      boxes = ReadBoxes(*this);
    }
  };
  const TCommandServices services = WithWorkWhileProgramsRun(FServices.Commands, [&] {
    showPanel();
    readBoxes();
  });
  try {
    TCommandResult output;
    try {
      output = CaptureIpconfig(services, ReadCurrent);
    } catch (...) {
      showPanel();
      throw;
    }
    showPanel();
    // A program that ran over its time is given up on like an error: the bar
    // and the message stay as they are, hidden with the panel.
    if (output.Outcome != platform::ProcessOutcome::TimedOut) {
      if (output.Outcome == platform::ProcessOutcome::Exited) {
        readBoxes();
        ShowOutput(*this, output.Text, boxes ? &*boxes : nullptr);
      }
      ProgressBar1->SetPosition(ProgressBar1->Min());
      LblMsg->SetCaption({});
    }
  } catch (const std::exception&) {
    // Swallowed, as every failure of the reading is.
  }
  PanelStatue->SetVisible(false);
}

void TFormMain::BtnReadCurIPClick() {
  GetIP(true);
}

}  // namespace zandel
