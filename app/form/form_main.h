#pragma once
// The main window's logic: its handlers, the profile table it owns and the
// controls it drives. A front end creates the controls, hands them over in a
// TFormControls (they must outlive the window) and calls the handlers through
// InvokeHandler (app/form/escaped_error.h), which shows an error that escapes one.
// One thread; a handler may run nested inside another while
// Application->ProcessMessages() runs.

#include <functional>
#include <memory>
#include <string_view>

#include "app/form/controls.h"
#include "app/form/form_control_list.h"
#include "app/form/form_services.h"
#include "app/operations/profile_store.h"

namespace zandel {

struct TProfileRow;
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

// NOLINTNEXTLINE(bugprone-macro-parentheses): Name is the member's declarator.
#define ZANDEL_CONTROL_POINTER(Kind, Name) T##Kind* Name = nullptr;
  ZANDEL_FORM_CONTROLS(ZANDEL_CONTROL_POINTER)
#undef ZANDEL_CONTROL_POINTER
};

// Points every control at the same-named member of a set that holds the
// controls themselves, as the front ends and the tests' fakes do.
template <class Set>
TFormControls PointAt(Set& S) {
  TFormControls controls;
  controls.Window = &S.Window;
  controls.Screen = &S.Screen;
  controls.Application = &S.Application;
#define ZANDEL_POINT_AT(Kind, Name) controls.Name = &S.Name;
  ZANDEL_FORM_CONTROLS(ZANDEL_POINT_AT)
#undef ZANDEL_POINT_AT
  return controls;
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

  // For a front end that calls CompleteProfileList once the window has first
  // been painted, before FormCreate: where the file is long, FormCreate then
  // lists its first profile alone and the window appears with it, while the
  // load goes on.
  void ListProfilesAfterFirstPaint() { FListAfterFirstPaint = true; }
  // Takes what the load of a long file made and lists the other profiles, as
  // FormCreate lists them; nothing when there is nothing left to take. A
  // failed load leaves the list empty and the boxes as they were before the
  // first profile was shown, and raises what it raised. Every handler but
  // FormCreate and FormShow runs it first (BindFormEvents).
  void CompleteProfileList();

  bool KoreanUI() const { return FKoreanUI; }
  bool ProgressUp() const { return FProgressUp; }
  const TFormServices& Services() const { return FServices; }

 private:
  void ApplyEnglishCaptions();
  // The control of that name when it has a caption; nullptr otherwise.
  TCaptionControl* CaptionControl(std::string_view Name) const;
  // The profile list from the table's current record to its end.
  void FillProfileList();
  // Puts the table, format and file Load made in the place of the window's own.
  void TakeProfiles(TProfileFileLoad& Load);
  // The boxes EditNameChange fills, as TProfileRow's members (the name unused).
  TProfileRow ShownProfile() const;
  void ShowProfile(const TProfileRow& Profile);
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
  bool FListAfterFirstPaint = false;
  // While a long file loads: the first profile, listed alone.
  struct TEarlyProfile;
  std::unique_ptr<TEarlyProfile> FEarly;
  bool FProgressUp = false;
  bool FKoreanUI = true;
};

}  // namespace zandel
