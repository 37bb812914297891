#pragma once
// The main window's logic: its handlers, the profile table it owns and the
// controls it drives. A front end creates the controls, hands them over in a
// TFormControls (they must outlive the window) and calls the handlers through
// InvokeHandler (app/form/escaped_error.h), which shows an error that escapes one.
// One thread; a handler may run nested inside another while
// Application->ProcessMessages() runs.

#include <functional>
#include <memory>

#include "app/form/controls.h"
#include "app/form/form_services.h"
#include "app/operations/profile_store.h"

namespace zandel {

class TMemTable;
class TBinaryStreamFormat;
class TProfileFileLoad;
class TSharedTableFile;

// Marks that the program carries the manifest asking for the themed common
// controls; nothing to do at run time.
struct TXPManifest {};

// The window's controls as the front end created them; every pointer set.
struct TFormControls {
  TFormWindow* Window = nullptr;
  TScreen* Screen = nullptr;
  TApplication* Application = nullptr;

  TButton* BtnDelete = nullptr;
  TButton* BtnAdd = nullptr;
  TButton* BtnApply = nullptr;
  TPanel* Panel1 = nullptr;
  TGroupBox* BoxDNSServer = nullptr;
  TLabel* LblPreDNSServer = nullptr;
  TLabel* LblAltDNDServer = nullptr;
  TEdit* EditDNS1 = nullptr;
  TEdit* EditDNS2 = nullptr;
  TGroupBox* BoxUseIPAddress = nullptr;
  TLabel* LblDefaultGateway = nullptr;
  TLabel* LblSubnetMask = nullptr;
  TLabel* LblIPAddress = nullptr;
  TEdit* EditAddress = nullptr;
  TEdit* EditMask = nullptr;
  TEdit* EditGateway = nullptr;
  TCheckBox* ChkAutoIP = nullptr;
  TPanel* Panel2 = nullptr;
  TComboBox* EditName = nullptr;
  TLabel* LblSetNetwork = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* LblSelectNetwork = nullptr;
  TPanel* PanelStatue = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  TTimer* TimerStatus = nullptr;
  TLabel* LblMsg = nullptr;
  TButton* BtnReadCurIP = nullptr;
  TMemo* Memo1 = nullptr;
  TCheckBox* ChkAutoDNS = nullptr;
  TComboBox* BoxMyNetwork = nullptr;
};

// Points every control at the same-named member of a set that holds the
// controls themselves, as the Qt front end and the tests' fakes do.
template <class Set>
TFormControls PointAt(Set& S) {
  return TFormControls{
      .Window = &S.Window,
      .Screen = &S.Screen,
      .Application = &S.Application,
      .BtnDelete = &S.BtnDelete,
      .BtnAdd = &S.BtnAdd,
      .BtnApply = &S.BtnApply,
      .Panel1 = &S.Panel1,
      .BoxDNSServer = &S.BoxDNSServer,
      .LblPreDNSServer = &S.LblPreDNSServer,
      .LblAltDNDServer = &S.LblAltDNDServer,
      .EditDNS1 = &S.EditDNS1,
      .EditDNS2 = &S.EditDNS2,
      .BoxUseIPAddress = &S.BoxUseIPAddress,
      .LblDefaultGateway = &S.LblDefaultGateway,
      .LblSubnetMask = &S.LblSubnetMask,
      .LblIPAddress = &S.LblIPAddress,
      .EditAddress = &S.EditAddress,
      .EditMask = &S.EditMask,
      .EditGateway = &S.EditGateway,
      .ChkAutoIP = &S.ChkAutoIP,
      .Panel2 = &S.Panel2,
      .EditName = &S.EditName,
      .LblSetNetwork = &S.LblSetNetwork,
      .Label8 = &S.Label8,
      .LblSelectNetwork = &S.LblSelectNetwork,
      .PanelStatue = &S.PanelStatue,
      .ProgressBar1 = &S.ProgressBar1,
      .TimerStatus = &S.TimerStatus,
      .LblMsg = &S.LblMsg,
      .BtnReadCurIP = &S.BtnReadCurIP,
      .Memo1 = &S.Memo1,
      .ChkAutoDNS = &S.ChkAutoDNS,
      .BoxMyNetwork = &S.BoxMyNetwork,
  };
}

class TFormMain : public TFormControls {
 public:
  TFormMain(const TFormControls& Controls, TFormServices Services);
  // FormCreate takes the profiles from ProfileLoad rather than loading the
  // file itself.
  TFormMain(const TFormControls& Controls, TFormServices Services,
            std::unique_ptr<TProfileFileLoad> ProfileLoad);
  TFormMain(const TFormMain&) = delete;
  TFormMain& operator=(const TFormMain&) = delete;
  ~TFormMain();

  // Owned components.
  std::unique_ptr<TMemTable> TblVuData;
  std::unique_ptr<TBinaryStreamFormat> sfBinary;  // NOLINT(readability-identifier-naming)
  TXPManifest XPManifest1;

  // Handlers, bound by the front end: window created / shown, clicks of the
  // controls named, EditNameChange for user changes of EditName's and
  // BoxMyNetwork's text, TimerStatusTimer for TimerStatus's ticks.
  // Button1Click is bound to nothing.
  void GetIP(bool ReadCurrent);
  void BtnAddClick();
  void FormCreate();
  void BtnDeleteClick();
  void EditNameChange();
  void BtnApplyClick();
  void Button1Click();
  void ChkAutoIPClick();
  void Label8Click();
  void TimerStatusTimer();
  void BtnReadCurIPClick();
  void FormShow();

  // Starts loading the profile file, for a front end to do before it makes
  // the controls.
  static std::unique_ptr<TProfileFileLoad> StartLoadingProfiles();

  bool KoreanUI() const { return FKoreanUI; }
  bool ProgressUp() const { return FProgressUp; }
  const TFormServices& Services() const { return FServices; }

 private:
  void ApplyEnglishCaptions();
  // The profile list from the table's current record to its end.
  void FillProfileList();
  // Makes Change (which says whether it changed the table) inside a change
  // of the profile file, which writes the table when it did. The profile
  // list is filled again from the table when the table took the file's
  // content: another program's changes, or what the file still holds after
  // a failed write. Returns whether it was.
  bool ChangeProfiles(const std::function<bool()>& Change);
  // Shows the status panel as it stands while the settings are read.
  void ShowReadingPanel();

  TFormServices FServices;
  std::unique_ptr<TSharedTableFile> FProfileFile;
  std::unique_ptr<TProfileFileLoad> FProfileLoad;
  bool FProgressUp = false;
  bool FKoreanUI = true;
};

}  // namespace zandel
