#include "app/form/form_main.h"

#include <memory>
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
    const std::unique_ptr<TProfileFileLoad> load = std::move(FProfileLoad);
    TProfileStore store;
    const auto take = [&] {
      TblVuData = std::move(store.Table);
      sfBinary = std::move(store.Format);
      FProfileFile = std::move(store.File);
    };
    try {
      load->TakeInto(store);
    } catch (...) {
      take();
      throw;
    }
    take();
  } else {
    OpenProfileTable(*TblVuData, *FProfileFile, sfBinary.get());
  }
  FillProfileList();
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
  if (!FindProfile(*TblVuData, name, EditName->TextOriginal())) {
    return;
  }

  // Each box shows the text as it really is where the code page cannot hold it.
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
