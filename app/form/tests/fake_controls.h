#pragma once
// Plain stand-ins for the window's controls, for driving TFormMain's handlers
// in tests. Every change a handler makes is written to one shared event log
// as "Name.Operation(argument)" (or "Name.Operation" without an argument), in
// the order made; reads are not logged. User actions (UserType, UserPick,
// UserClick, Tick) run the bound handler through InvokeHandler, so an escaped
// error lands in Application's error box as in the product.
//
// Typical use:
//   TFakeForm fake;                       // controls with their designed texts
//   TFormMain form(fake.Controls(), fake.Services());
//   fake.Bind(form);                      // the product's BindFormEvents
//   fake.Create();                        // FormCreate, then FormShow
//   fake.EditName.UserPick(0);
//   EXPECT_EQ(fake.EditAddress.Text(), "10.0.0.1");
//   EXPECT_THAT(fake.Log.Entries(), Contains("Application.ShowMessage(...)"));

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/form/controls.h"
#include "app/form/form_main.h"
#include "app/form/form_services.h"
#include "app/operations/profile_commands.h"
#include "app/operations/tests/operation_stand_ins.h"

namespace zandel::testing {

class TEventLog {
 public:
  void Add(std::string Entry) { FEntries.push_back(std::move(Entry)); }
  const std::vector<std::string>& Entries() const { return FEntries; }
  void Clear() { FEntries.clear(); }
  // The entries that begin with Prefix (for example "LblMsg."), in order.
  std::vector<std::string> Matching(std::string_view Prefix) const;
  // Index of the first entry equal to Entry at or after From; -1 when none.
  int Find(std::string_view Entry, int From = 0) const;
  bool Contains(std::string_view Entry) const { return Find(Entry) != -1; }

 private:
  std::vector<std::string> FEntries;
};

// State and logging shared by the visible fakes.
template <class TBase>
class TFakeControl : public TBase {
 public:
  TFakeControl(TEventLog& Log, std::string Name) : FLog(Log), FName(std::move(Name)) {}
  const std::string& Name() const { return FName; }

  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool Value) override {
    FEnabled = Value;
    Note("SetEnabled", Value ? "true" : "false");
  }
  bool Visible() const override { return FVisible; }
  void SetVisible(bool Value) override {
    FVisible = Value;
    Note("SetVisible", Value ? "true" : "false");
  }
  void Repaint() override { Note("Repaint"); }
  void Invalidate() override { Note("Invalidate"); }
  void Update() override { Note("Update"); }

 protected:
  void Note(std::string_view Operation) { FLog.Add(FName + "." + std::string(Operation)); }
  void Note(std::string_view Operation, std::string_view Argument) {
    FLog.Add(FName + "." + std::string(Operation) + "(" + std::string(Argument) + ")");
  }
  TEventLog& FLog;
  std::string FName;
  bool FEnabled = true;
  bool FVisible = true;
};

// The caption the window's design gives the control of that name (UTF-8).
std::string DesignedCaption(std::string_view Name);

// A control with a caption, made with the one its design gives it.
template <class TBase>
class TFakeCaptionControl : public TFakeControl<TBase> {
 public:
  TFakeCaptionControl(TEventLog& Log, std::string Name)
      : TFakeControl<TBase>(Log, Name), FCaption(DesignedCaption(Name)) {}
  std::string Caption() const override { return FCaption; }
  void SetCaption(std::string_view Value) override {
    FCaption = Value;
    this->Note("SetCaption", Value);
  }

 private:
  std::string FCaption;
};

class TFakeLabel : public TFakeCaptionControl<TLabel> {
 public:
  using TFakeCaptionControl::TFakeCaptionControl;
  void UserClick();
};

class TFakeButton : public TFakeCaptionControl<TButton> {
 public:
  using TFakeCaptionControl::TFakeCaptionControl;
  // Like a real button: a disabled one ignores the click.
  void UserClick();
};

class TFakeGroupBox : public TFakeCaptionControl<TGroupBox> {
 public:
  using TFakeCaptionControl::TFakeCaptionControl;
};

class TFakeCheckBox : public TFakeCaptionControl<TCheckBox> {
 public:
  using TFakeCaptionControl::TFakeCaptionControl;
  bool Checked() const override { return FChecked; }
  void SetChecked(bool Value) override;
  // Toggles the box, then runs OnClick.
  void UserClick();

 private:
  bool FChecked = false;
};

class TFakePanel : public TFakeControl<TPanel> {
 public:
  using TFakeControl::TFakeControl;
};

class TFakeEdit : public TFakeControl<TEdit> {
 public:
  using TFakeControl::TFakeControl;
  std::string Text() const override { return FText; }
  void SetText(std::string_view Value) override;
  std::string TextOriginal() const override { return FOriginal; }
  void SetTextOriginal(std::string_view Value, std::string_view Original) override;
  // What the user types replaces the text; no handler is bound to edits.
  // Original: what the code page cannot hold, as a Unicode toolkit tells it.
  void UserType(std::string_view Value, std::string_view Original = {}) {
    FText = Value;
    FOriginal = Original;
  }

 private:
  std::string FText;
  std::string FOriginal;
};

// A list of texts; Owner names it in the log ("EditName.Items").
class TFakeStrings : public TStrings {
 public:
  TFakeStrings(TEventLog& Log, std::string Name) : FLog(Log), FName(std::move(Name)) {}
  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int Index) const override;
  int Add(std::string_view Text) override;
  int AddOriginal(std::string_view Text, std::string_view Original) override;
  void Delete(int Index) override;
  void Clear() override;
  const std::vector<std::string>& Items() const { return FItems; }
  // Each entry's original, empty for most.
  const std::vector<std::string>& Originals() const { return FOriginals; }
  // Replaces the list without logging (test set-up, memo text).
  void Assign(std::vector<std::string> Items) {
    FItems = std::move(Items);
    FOriginals.assign(FItems.size(), std::string());
  }
  // Called after Delete and Clear with the index removed (-1 for Clear).
  std::function<void(int)> OnRemoved;

 private:
  void CheckIndex(int Index) const;
  TEventLog& FLog;
  std::string FName;
  std::vector<std::string> FItems;
  std::vector<std::string> FOriginals;
};

class TFakeComboBox : public TFakeControl<TComboBox> {
 public:
  TFakeComboBox(TEventLog& Log, const std::string& Name);
  std::string Text() const override { return FText; }
  void SetText(std::string_view Value) override;
  std::string TextOriginal() const override { return FOriginal; }
  void SetTextOriginal(std::string_view Value, std::string_view Original) override;
  TStrings& Items() override { return FItems; }
  const TFakeStrings& ItemList() const { return FItems; }
  int ItemIndex() const override { return FItemIndex; }
  // An index out of range selects none and empties the text.
  void SetItemIndex(int Index) override;

  // The user types the whole text: no entry is selected, then OnChange.
  void UserType(std::string_view Value, std::string_view Original = {});
  // The user picks entry Index from the list, then OnChange.
  void UserPick(int Index);

 private:
  TFakeStrings FItems;
  std::string FText;
  std::string FOriginal;
  int FItemIndex = -1;
};

class TFakeProgressBar : public TFakeControl<TProgressBar> {
 public:
  using TFakeControl::TFakeControl;
  int Position() const override { return FPosition; }
  void SetPosition(int Value) override;
  int Min() const override { return FMin; }
  void SetMin(int Value) override;
  int Max() const override { return FMax; }
  void SetMax(int Value) override;

 private:
  int FPosition = 0;
  int FMin = 0;
  int FMax = 10;
};

// Lines are the text cut by SplitMemoLines; with WrapColumns > 0 a longer
// line continues on the next entry after that many bytes.
class TFakeMemo : public TFakeControl<TMemo> {
 public:
  TFakeMemo(TEventLog& Log, const std::string& Name);
  void Clear() override;
  void SetText(std::string_view Value) override;
  std::string Text() const override;
  TStrings& Lines() override { return FLines; }
  int WrapColumns = 0;

 private:
  TFakeStrings FLines;
};

class TFakeTimer : public TTimer {
 public:
  TFakeTimer(TEventLog& Log, std::string Name) : FLog(Log), FName(std::move(Name)) {}
  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool Value) override;
  int Interval() const override { return FInterval; }
  void SetInterval(int Milliseconds) override;
  // One tick, as the message loop would deliver it: only while enabled.
  void Tick();

 private:
  TEventLog& FLog;
  std::string FName;
  bool FEnabled = false;
  int FInterval = 1000;
};

class TFakeWindow : public TFormWindow {
 public:
  explicit TFakeWindow(TEventLog& Log) : FLog(Log) {}
  std::string Caption() const override { return FCaption; }
  void SetCaption(std::string_view Value) override;
  std::string FontName() const override { return FFontName; }
  void SetFontName(std::string_view Value) override;
  TFontCharset FontCharset() const override { return FCharset; }
  void SetFontCharset(TFontCharset Value) override;

 private:
  TEventLog& FLog;
  std::string FCaption;
  std::string FFontName;
  TFontCharset FCharset = TFontCharset::ANSI_CHARSET;
};

class TFakeScreen : public TScreen {
 public:
  explicit TFakeScreen(TEventLog& Log) : FLog(Log) {}
  TCursor Cursor() const override { return FCursor; }
  void SetCursor(TCursor Value) override;

 private:
  TEventLog& FLog;
  TCursor FCursor = TCursor::crDefault;
};

class TFakeApplication : public TApplication {
 public:
  explicit TFakeApplication(TEventLog& Log) : FLog(Log) {}
  std::string Title() const override { return "Zandel"; }
  void ShowMessage(std::string_view Text) override;
  void ShowErrorBox(std::string_view Message) override;
  void ProcessMessages() override;

  std::vector<std::string> Messages;    // every ShowMessage text, in order
  std::vector<std::string> ErrorBoxes;  // every ShowErrorBox message, in order
  // Runs inside ShowMessage while the box would be open, and inside
  // ProcessMessages as the queued messages; a test clicks other controls here.
  std::function<void()> OnMessageBox;
  std::function<void()> OnProcessMessages;

 private:
  TEventLog& FLog;
};

// Every outside service stood in for by one that does nothing: no program is
// started (netsh and ipconfig report that they could not start, so the
// connection list stays empty) and the network walk finds nothing, so a handler that a test reaches
// by accident cannot change this machine's settings or send on its network. A test that wants a
// real service copies it from DefaultFormServices().
TFormServices InertFormServices();

// Every control of the window with its designed state (captions in UTF-8,
// Label8's a stand-in word for the copyright line), sharing one log.
class TFakeForm {
 public:
  TFakeForm();
  TFakeForm(const TFakeForm&) = delete;
  TFakeForm& operator=(const TFakeForm&) = delete;

  TEventLog Log;
  TFakeWindow Window{Log};
  TFakeScreen Screen{Log};
  TFakeApplication Application{Log};

#define ZANDEL_FAKE_CONTROL(Kind, Name) TFake##Kind Name{Log, #Name};
  ZANDEL_FORM_CONTROLS(ZANDEL_FAKE_CONTROL)
#undef ZANDEL_FAKE_CONTROL

  // Ids the services report; Korean unless a test changes them before
  // Create().
  std::uint16_t LangId = 1042;
  std::uint32_t Lcid = 1042;
  // Every address handed to the shell.
  std::vector<std::string> ShellOpened;

  TFormControls Controls();
  // InertFormServices() with the language ids and the shell answered by the
  // members above (logged as "Shell.Open(address)" and "Locale.LangId" /
  // "Locale.Lcid" when asked).
  TFormServices Services();
  // Binds every control event to Form's handler: the product's own binding.
  static void Bind(TFormMain& Form);
  // Types a profile into the window as a user would: the profile name first,
  // then the five address boxes. The connection box is set, not typed: each
  // change typed into it would bring a stored profile's own connection back.
  void TypeProfile(const TProfileTexts& Profile);
  // What the seven boxes show.
  TProfileTexts ShownProfile() const;
  // Window creation and first showing, as a front end fires them.
  void Create();
};

}  // namespace zandel::testing
