#include "app/form/tests/fake_controls.h"

#include <chrono>
#include <string>
#include <utility>

#include "app/form/form_binding.h"
#include "app/form/form_design.h"
#include "app/form/memo_lines.h"
#include "platform/adapters.h"
#include "platform/process.h"
#include "profiles/errors.h"

namespace zandel::testing {

namespace {

void FireBound(const std::function<void()>& Handler) {
  if (Handler) {
    Handler();
  }
}

const char* CursorName(TCursor Value) {
  return Value == TCursor::crHourGlass ? "crHourGlass" : "crDefault";
}

}  // namespace

std::vector<std::string> TEventLog::Matching(std::string_view Prefix) const {
  std::vector<std::string> found;
  for (const std::string& entry : FEntries) {
    if (entry.starts_with(Prefix)) {
      found.push_back(entry);
    }
  }
  return found;
}

int TEventLog::Find(std::string_view Entry, int From) const {
  for (int i = From < 0 ? 0 : From; i < static_cast<int>(FEntries.size()); ++i) {
    if (FEntries[static_cast<std::size_t>(i)] == Entry) {
      return i;
    }
  }
  return -1;
}

void TFakeLabel::UserClick() {
  FireBound(OnClick);
}

void TFakeButton::UserClick() {
  if (Enabled()) {
    FireBound(OnClick);
  }
}

void TFakeCheckBox::SetChecked(bool Value) {
  FChecked = Value;
  Note("SetChecked", Value ? "true" : "false");
}

void TFakeCheckBox::UserClick() {
  if (!Enabled()) {
    return;
  }
  FChecked = !FChecked;
  FireBound(OnClick);
}

void TFakeEdit::SetText(std::string_view Value) {
  FText = Value;
  FOriginal.clear();
  Note("SetText", Value);
}

void TFakeEdit::SetTextOriginal(std::string_view Value, std::string_view Original) {
  SetText(Value);
  FOriginal = Original;
}

std::string TFakeStrings::Get(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<std::size_t>(Index)];
}

int TFakeStrings::Add(std::string_view Text) {
  return AddOriginal(Text, {});
}

int TFakeStrings::AddOriginal(std::string_view Text, std::string_view Original) {
  FItems.emplace_back(Text);
  FOriginals.emplace_back(Original);
  FLog.Add(FName + ".Add(" + std::string(Text) + ")");
  return Count() - 1;
}

void TFakeStrings::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  FOriginals.erase(FOriginals.begin() + Index);
  FLog.Add(FName + ".Delete(" + std::to_string(Index) + ")");
  if (OnRemoved) {
    OnRemoved(Index);
  }
}

void TFakeStrings::Clear() {
  FItems.clear();
  FOriginals.clear();
  FLog.Add(FName + ".Clear");
  if (OnRemoved) {
    OnRemoved(-1);
  }
}

void TFakeStrings::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) {
    ListIndexError(Index);
  }
}

TFakeComboBox::TFakeComboBox(TEventLog& Log, const std::string& Name)
    : TFakeControl(Log, Name), FItems(Log, Name + ".Items") {
  // The edit text stays; the selection follows the entries or goes.
  FItems.OnRemoved = [this](int Index) {
    if (Index == -1 || Index == FItemIndex) {
      FItemIndex = -1;
    } else if (Index < FItemIndex) {
      --FItemIndex;
    }
  };
}

void TFakeComboBox::SetText(std::string_view Value) {
  FText = Value;
  FOriginal.clear();
  Note("SetText", Value);
}

void TFakeComboBox::SetTextOriginal(std::string_view Value, std::string_view Original) {
  SetText(Value);
  FOriginal = Original;
}

void TFakeComboBox::SetItemIndex(int Index) {
  Note("SetItemIndex", std::to_string(Index));
  if (Index >= 0 && Index < FItems.Count()) {
    FItemIndex = Index;
    FText = FItems.Get(Index);
    FOriginal = FItems.Originals()[static_cast<std::size_t>(Index)];
  } else {
    FItemIndex = -1;
    FText.clear();
    FOriginal.clear();
  }
}

void TFakeComboBox::UserType(std::string_view Value, std::string_view Original) {
  FText = Value;
  FOriginal = Original;
  FItemIndex = -1;
  FireBound(OnChange);
}

void TFakeComboBox::UserPick(int Index) {
  FItemIndex = Index;
  FText = FItems.Get(Index);
  FOriginal = FItems.Originals()[static_cast<std::size_t>(Index)];
  FireBound(OnChange);
}

void TFakeProgressBar::SetPosition(int Value) {
  FPosition = Value;
  Note("SetPosition", std::to_string(Value));
}

void TFakeProgressBar::SetMin(int Value) {
  FMin = Value;
  Note("SetMin", std::to_string(Value));
}

void TFakeProgressBar::SetMax(int Value) {
  FMax = Value;
  Note("SetMax", std::to_string(Value));
}

TFakeMemo::TFakeMemo(TEventLog& Log, const std::string& Name)
    : TFakeControl(Log, Name), FLines(Log, Name + ".Lines") {
  FLines.Assign({"Memo1"});
}

void TFakeMemo::Clear() {
  FLines.Assign({});
  Note("Clear");
}

void TFakeMemo::SetText(std::string_view Value) {
  std::vector<std::string> lines;
  for (std::string& line : SplitMemoLines(Value)) {
    if (WrapColumns <= 0) {
      lines.push_back(std::move(line));
      continue;
    }
    const auto width = static_cast<std::size_t>(WrapColumns);
    std::size_t at = 0;
    do {
      lines.push_back(line.substr(at, width));
      at += width;
    } while (at < line.size());
  }
  FLines.Assign(std::move(lines));
  Note("SetText", Value);
}

std::string TFakeMemo::Text() const {
  std::string text;
  for (const std::string& line : FLines.Items()) {
    text += line + "\r\n";
  }
  return text;
}

void TFakeTimer::SetEnabled(bool Value) {
  FEnabled = Value;
  FLog.Add(FName + ".SetEnabled(" + (Value ? "true" : "false") + ")");
}

void TFakeTimer::SetInterval(int Milliseconds) {
  FInterval = Milliseconds;
  FLog.Add(FName + ".SetInterval(" + std::to_string(Milliseconds) + ")");
}

void TFakeTimer::Tick() {
  if (FEnabled) {
    FireBound(OnTimer);
  }
}

void TFakeWindow::SetCaption(std::string_view Value) {
  FCaption = Value;
  FLog.Add("Window.SetCaption(" + std::string(Value) + ")");
}

void TFakeWindow::SetFontName(std::string_view Value) {
  FFontName = Value;
  FLog.Add("Window.SetFontName(" + std::string(Value) + ")");
}

void TFakeWindow::SetFontCharset(TFontCharset Value) {
  FCharset = Value;
  FLog.Add(std::string("Window.SetFontCharset(") +
           (Value == TFontCharset::ANSI_CHARSET ? "ANSI_CHARSET" : "DEFAULT_CHARSET") + ")");
}

void TFakeScreen::SetCursor(TCursor Value) {
  FCursor = Value;
  FLog.Add(std::string("Screen.SetCursor(") + CursorName(Value) + ")");
}

void TFakeApplication::ShowMessage(std::string_view Text) {
  Messages.emplace_back(Text);
  FLog.Add("Application.ShowMessage(" + std::string(Text) + ")");
  if (OnMessageBox) {
    OnMessageBox();
  }
}

void TFakeApplication::ShowErrorBox(std::string_view Message) {
  ErrorBoxes.emplace_back(Message);
  FLog.Add("Application.ShowErrorBox(" + std::string(Message) + ")");
}

void TFakeApplication::ProcessMessages() {
  FLog.Add("Application.ProcessMessages");
  if (OnProcessMessages) {
    OnProcessMessages();
  }
}

std::string DesignedCaption(std::string_view Name) {
  const TControlDesign* design = FormMainDesign().Find(Name);
  return design == nullptr ? std::string() : std::string(design->Caption);
}

TFakeForm::TFakeForm() {
  // The window shows the copyright line there; a word of its own tells
  // it apart in a test.
  Label8.SetCaption("copyright");
  Window.SetCaption(FormMainDesign().Title);
  Window.SetFontName(FormMainDesign().Font.Name);
  PanelStatue.SetVisible(false);
  // The design's state is not what a test asserts on.
  Log.Clear();
}

TFormControls TFakeForm::Controls() {
  return PointAt(*this);
}

TFormServices InertFormServices() {
  TFormServices services;
  static_cast<TOperationServices&>(services) = InertOperationServices();
  services.ShellOpen = [](const std::string&) {};
  services.ListNetworkServers = [](TStrings&) {};
  return services;
}

TFormServices TFakeForm::Services() {
  TFormServices services = InertFormServices();
  services.SystemDefaultLangId = [this] {
    Log.Add("Locale.LangId");
    return LangId;
  };
  services.SystemDefaultLcid = [this] {
    Log.Add("Locale.Lcid");
    return Lcid;
  };
  services.ShellOpen = [this](const std::string& Address) {
    ShellOpened.push_back(Address);
    Log.Add("Shell.Open(" + Address + ")");
  };
  return services;
}

void TFakeForm::Bind(TFormMain& Form) {
  BindFormEvents(Form);
}

void TFakeForm::TypeProfile(const TProfileTexts& Profile) {
  EditName.UserType(Profile.Name);
  BoxMyNetwork.SetText(Profile.Connection);
  EditAddress.UserType(Profile.Address);
  EditMask.UserType(Profile.Mask);
  EditGateway.UserType(Profile.Gateway);
  EditDNS1.UserType(Profile.Dns1);
  EditDNS2.UserType(Profile.Dns2);
}

TProfileTexts TFakeForm::ShownProfile() const {
  return {BoxMyNetwork.Text(), EditName.Text(), EditAddress.Text(), EditMask.Text(),
          EditGateway.Text(),  EditDNS1.Text(), EditDNS2.Text()};
}

void TFakeForm::Create() {
  FireBound(Window.OnCreate);
  FireBound(Window.OnShow);
}

}  // namespace zandel::testing
