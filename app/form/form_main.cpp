#include "app/form/form_main.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/form/build_info.h"
#include "app/form/form_design.h"
#include "app/operations/interface_language.h"
#include "app/operations/profile_commands.h"
#include "app/operations/profile_file_load.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/shared_table_file.h"
#include "profiles/field_value.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {

namespace {

// Whether the table's current row, the first after a load, holds Profile.
bool FirstProfileIs(TCustomMemTable& Table, const TProfileRow& Profile) {
  if (Table.AtEnd()) {
    return false;
  }
  try {
    return CurrentProfileRow(Table) == Profile;
  } catch (const std::exception&) {
    // A field without a value: not the profile shown.
    return false;
  }
}

// The control as one with a caption; nullptr for a kind without.
template <class TKind>
TCaptionControl* WithCaption(TKind* Control) {
  if constexpr (std::is_base_of_v<TCaptionControl, TKind>) {
    return Control;
  } else {
    return nullptr;
  }
}

}  // namespace

TFormMain::TFormMain(const TFormControls& Controls, TFormServices Services)
    : TFormMain(Controls, std::move(Services), nullptr) {}

TFormMain::TFormMain(const TFormControls& Controls, TFormServices Services,
                     std::unique_ptr<TProfileFileLoad> ProfileLoad)
    : TFormControls(Controls),
      FServices(std::move(Services)),
      FProfileLoad(std::move(ProfileLoad)) {
  TProfileStore store = NewProfileStore(std::string(ProfileFileName));
  TblVuData = std::move(store.Table);
  sfBinary = std::move(store.Format);
  FProfileFile = std::move(store.File);
}

// The first profile of a long file, and what the boxes held before it was shown.
struct TFormMain::TEarlyProfile {
  TProfileRow Profile;
  std::optional<TProfileRow> BoxesBefore;
};

TFormMain::~TFormMain() = default;

std::unique_ptr<TProfileFileLoad> TFormMain::StartLoadingProfiles() {
  return std::make_unique<TProfileFileLoad>(std::string(ProfileFileName));
}

void TFormMain::FormCreate() {
  FKoreanUI = true;
  if (!KoreanInterface(FServices.SystemDefaultLangId, FServices.SystemDefaultLcid)) {
    ApplyEnglishCaptions();
  }

  if (FProfileLoad) {
    if (FListAfterFirstPaint) {
      if (std::optional<TProfileRow> first = FProfileLoad->FirstProfile()) {
        // The window appears with the first profile; CompleteProfileList
        // lists the others once it has been painted.
        FEarly = std::make_unique<TEarlyProfile>(TEarlyProfile{std::move(*first), std::nullopt});
        EditName->Items().AddOriginal(FEarly->Profile.Texts.Name, FEarly->Profile.Originals[1]);
        return;
      }
    }
    const std::unique_ptr<TProfileFileLoad> load = std::move(FProfileLoad);
    TakeProfiles(*load);
  } else {
    OpenProfileTable(*TblVuData, *FProfileFile, sfBinary.get());
  }
  FillProfileList();
}

void TFormMain::TakeProfiles(TProfileFileLoad& Load) {
  TProfileStore store;
  const auto take = [&] {
    TblVuData = std::move(store.Table);
    sfBinary = std::move(store.Format);
    FProfileFile = std::move(store.File);
  };
  try {
    Load.TakeInto(store);
  } catch (...) {
    take();
    throw;
  }
  take();
}

void TFormMain::CompleteProfileList() {
  if (!FEarly) {
    return;
  }
  const std::unique_ptr<TEarlyProfile> early = std::move(FEarly);
  const std::unique_ptr<TProfileFileLoad> load = std::move(FProfileLoad);
  try {
    TakeProfiles(*load);
  } catch (...) {
    // As after a load that failed before the window appeared.
    EditName->Items().Clear();
    EditName->SetItemIndex(-1);
    if (early->BoxesBefore) {
      ShowProfile(*early->BoxesBefore);
    }
    throw;
  }
  if (FirstProfileIs(*TblVuData, early->Profile)) {
    // The first profile is listed already.
    TblVuData->MoveNext();
    FillProfileList();
    TblVuData->MoveFirst();
    if (!early->BoxesBefore) {
      // Shown now where FormShow could not show it early.
      EditNameChange();
    }
    return;
  }
  // The file was replaced before the load read it: listed and shown anew.
  const bool selected = EditName->ItemIndex() == 0;
  EditName->Items().Clear();
  FillProfileList();
  if (early->BoxesBefore) {
    ShowProfile(*early->BoxesBefore);
  }
  if (selected) {
    EditName->SetItemIndex(0);
    EditNameChange();
  }
}

void TFormMain::FillProfileList() {
  TStrings& names = EditName->Items();
  const TStringsUpdate update(names);
  if (!TblVuData->AtEnd()) {
    // Every row from the current one on, each name at most the field's size.
    const int rows = TblVuData->RowCount() - TblVuData->CursorPosition();
    names.Reserve(rows, static_cast<std::size_t>(rows) * FieldPName.Size);
  }
  if (!TblVuData->Store().MayHoldOriginals()) {
    TblVuData->ReadTextsToEnd(FieldPName.Name,
                              [&names](std::string_view Name) { names.Add(Name); });
    return;
  }
  // Names the code page cannot hold are listed as they really are.
  while (!TblVuData->AtEnd()) {
    names.AddOriginal(TblVuData->ReadFieldText(FieldPName.Name),
                      TblVuData->ReadFieldOriginal(FieldPName.Name));
    TblVuData->MoveNext();
  }
}

void TFormMain::ApplyEnglishCaptions() {
  FKoreanUI = false;
  const TFormDesign& design = FormMainDesign();
  Window->SetFontCharset(TFontCharset::ANSI_CHARSET);
  Window->SetFontName(design.EnglishFontName);

  Window->SetCaption(design.EnglishTitle);
  for (const TControlDesign& control : design.Controls) {
    if (!control.EnglishCaption.empty()) {
      CaptionControl(control.Name)->SetCaption(control.EnglishCaption);
    }
  }

  BtnApply->Invalidate();
  BtnApply->Update();
}

TCaptionControl* TFormMain::CaptionControl(std::string_view Name) const {
#define ZANDEL_CAPTION_CONTROL(Kind, Control) \
  if (Name == #Control) {                     \
    return WithCaption(Control);              \
  }
  ZANDEL_FORM_CONTROLS(ZANDEL_CAPTION_CONTROL)
#undef ZANDEL_CAPTION_CONTROL
  return nullptr;
}

void TFormMain::FormShow() {
  GetIP(false);
  EditName->SetItemIndex(0);
  EditNameChange();
}

void TFormMain::EditNameChange() {
  const std::string name = EditName->Text();
  if (name.empty()) {
    return;
  }
  if (FEarly) {
    // The load is not taken yet: only its first profile can be shown, and
    // only once (what the boxes held before is kept for a failed load).
    const TProfileRow& first = FEarly->Profile;
    if (!FEarly->BoxesBefore && name == first.Texts.Name &&
        EditName->TextOriginal() == first.Originals[1]) {
      FEarly->BoxesBefore = ShownProfile();
      ShowProfile(first);
    }
    return;
  }
  if (!FindProfile(*TblVuData, name, EditName->TextOriginal())) {
    return;
  }

  // Each box shows the text as it really is where the code page cannot hold
  // it; a field without a value ends the show there.
  const auto show = [this](auto* Box, const TProfileField& Field) {
    std::string text = TblVuData->ReadFieldValue(Field.Name).AsString();
    Box->SetTextOriginal(text, TblVuData->ReadFieldOriginal(Field.Name));
  };
  show(BoxMyNetwork, FieldNetName);
  show(EditAddress, FieldAddress);
  show(EditMask, FieldMask);
  show(EditGateway, FieldGateway);
  show(EditDNS1, FieldDNS1);
  show(EditDNS2, FieldDNS2);
}

TProfileRow TFormMain::ShownProfile() const {
  TProfileRow shown;
  TProfileTexts& t = shown.Texts;
  TProfileOriginals& o = shown.Originals;
  t = {BoxMyNetwork->Text(), {},
       EditAddress->Text(),  EditMask->Text(),
       EditGateway->Text(),  EditDNS1->Text(),
       EditDNS2->Text()};
  o = {BoxMyNetwork->TextOriginal(), {},
       EditAddress->TextOriginal(),  EditMask->TextOriginal(),
       EditGateway->TextOriginal(),  EditDNS1->TextOriginal(),
       EditDNS2->TextOriginal()};
  return shown;
}

void TFormMain::ShowProfile(const TProfileRow& Profile) {
  // Each box shows the text as it really is where the code page cannot hold it.
  const TProfileTexts& t = Profile.Texts;
  const TProfileOriginals& o = Profile.Originals;
  BoxMyNetwork->SetTextOriginal(t.Connection, o[0]);
  EditAddress->SetTextOriginal(t.Address, o[2]);
  EditMask->SetTextOriginal(t.Mask, o[3]);
  EditGateway->SetTextOriginal(t.Gateway, o[4]);
  EditDNS1->SetTextOriginal(t.Dns1, o[5]);
  EditDNS2->SetTextOriginal(t.Dns2, o[6]);
}

void TFormMain::BtnAddClick() {
  const std::string name = EditName->Text();
  if (name.empty()) {
    return;
  }

  const TProfileTexts profile{BoxMyNetwork->Text(), name,
                              EditAddress->Text(),  EditMask->Text(),
                              EditGateway->Text(),  EditDNS1->Text(),
                              EditDNS2->Text()};
  // A text the code page cannot hold is taken only as the profile keeps it;
  // a new one is refused (StoreProfile) and the error box says so.
  const TProfileOriginals originals{BoxMyNetwork->TextOriginal(), EditName->TextOriginal(),
                                    EditAddress->TextOriginal(),  EditMask->TextOriginal(),
                                    EditGateway->TextOriginal(),  EditDNS1->TextOriginal(),
                                    EditDNS2->TextOriginal()};
  bool added = false;
  bool listRefilled = false;
  try {
    listRefilled = ChangeProfiles([&] {
      added = StoreProfile(*TblVuData, profile, originals) == TStoreOutcome::Added;
      return true;
    });
  } catch (const ETextNotInCodePage& refusal) {
    // The error box says it in the interface language.
    throw ETextNotInCodePage(refusal.Field, FKoreanUI);
  }
  if (added && !listRefilled) {
    EditName->Items().Add(name);
  }
}

void TFormMain::BtnDeleteClick() {
  const std::string name = EditName->Text();
  const std::string original = EditName->TextOriginal();
  const bool listRefilled =
      ChangeProfiles([&] { return RemoveProfile(*TblVuData, name, original); });

  const int selected = EditName->ItemIndex();
  if (selected != -1 && !listRefilled) {
    EditName->Items().Delete(selected);
  }

  EditAddress->Clear();
  EditMask->Clear();
  EditGateway->Clear();
  EditDNS1->Clear();
  EditDNS2->Clear();
}

void TFormMain::ChkAutoIPClick() {
  const bool manualAddress = !ChkAutoIP->Checked();
  EditAddress->SetEnabled(manualAddress);
  EditMask->SetEnabled(manualAddress);
  EditGateway->SetEnabled(manualAddress);

  const bool manualDns = !ChkAutoDNS->Checked();
  EditDNS1->SetEnabled(manualDns);
  EditDNS2->SetEnabled(manualDns);
}

void TFormMain::Label8Click() {
  FServices.ShellOpen(WebAddress());
}

bool TFormMain::ChangeProfiles(const std::function<bool()>& Change) {
  const auto refill = [this] {
    EditName->Items().Clear();
    TblVuData->MoveFirst();
    FillProfileList();
  };
  TSharedTableFile::TOutcome outcome;
  try {
    outcome = FProfileFile->Change(*TblVuData, sfBinary.get(), Change);
  } catch (...) {
    refill();
    throw;
  }
  if (outcome.Reloaded) {
    refill();
  }
  return outcome.Reloaded;
}

}  // namespace zandel
