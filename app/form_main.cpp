#include "app/form_main.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/build_info.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profiles/field_value.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {

namespace {

constexpr std::uint16_t KoreanLangId = 1042;
constexpr std::uint32_t KoreanLcid = 1042;

// An entry of any kind counts, a directory or a dangling link included: the
// load that follows is what finds out whether it is a readable profile file.
bool EntryExists(std::string_view Name) {
  std::error_code error;
  return std::filesystem::exists(
      std::filesystem::symlink_status(std::filesystem::path(Name), error));
}

}  // namespace

TFormMain::TFormMain(const TFormControls& Controls, FormServices Services)
    : TFormControls(Controls),
      TblVuData(std::make_unique<TMemTable>("TblVuData")),
      sfBinary(std::make_unique<TBinaryStreamFormat>()),
      FServices(std::move(Services)) {
  // The table as the window's design defines it.
  DefineProfileFields(TblVuData->FieldDefs);
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
TFormMain::~TFormMain() = default;

void TFormMain::FormCreate() {
  FKoreanUI = true;
  // The locale is asked only when the language is Korean; both must be
  // exactly Korean, so a Korean locale with another sort order is not.
  if (FServices.SystemDefaultLangId() != KoreanLangId ||
      FServices.SystemDefaultLcid() != KoreanLcid) {
    ApplyEnglishCaptions();
  }

  if (!TblVuData->IsActive()) {
    TblVuData->OpenTable();
  }
  if (EntryExists(ProfileFileName)) {
    LoadProfileFile();
  }
  const TStringsUpdate update(EditName->Items());
  while (!TblVuData->AtEnd()) {
    EditName->Items().Add(TblVuData->ReadFieldText("FieldPName"));
    TblVuData->MoveNext();
  }
}

void TFormMain::ApplyEnglishCaptions() {
  // The status texts of Apply and of reading the settings follow this flag too.
  FKoreanUI = false;
  Window->SetFontCharset(TFontCharset::ANSI_CHARSET);
  Window->SetFontName("Microsoft Sans Serif");

  Window->SetCaption("Zandel ver 2.2");
  LblSetNetwork->SetCaption("Network set selection:");
  LblSelectNetwork->SetCaption("Network connection selection:");
  BoxUseIPAddress->SetCaption("Use the following IP address:");
  LblIPAddress->SetCaption("IP Address:");
  LblSubnetMask->SetCaption("Subnet mask:");
  LblDefaultGateway->SetCaption("Default gateway:");
  BoxDNSServer->SetCaption("Use the fallowing DNS server addresses:");
  LblPreDNSServer->SetCaption("Preferred DNS server:");
  LblAltDNDServer->SetCaption("Alternate DNS server:");
  ChkAutoIP->SetCaption("Obtain an IP address automatically");
  BtnReadCurIP->SetCaption("Get Current set");
  BtnAdd->SetCaption("&Save");
  BtnDelete->SetCaption("&Delete");
  BtnApply->SetCaption("&Apply");

  BtnApply->Invalidate();
  BtnApply->Update();
}

// GetIP(false) refills the connection list, so it runs before the profile puts its own connection
// into that box. The handler is called directly because it is bound to user changes, not to an
// index set in code.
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
  if (!TblVuData->FindByValue("FieldPName", TFieldValue(name))) {
    return;
  }

  BoxMyNetwork->SetText(TblVuData->ReadFieldValue("FieldNetName").AsString());
  EditAddress->SetText(TblVuData->ReadFieldValue("FieldAddress").AsString());
  EditMask->SetText(TblVuData->ReadFieldValue("FieldMask").AsString());
  EditGateway->SetText(TblVuData->ReadFieldValue("FieldGateway").AsString());
  EditDNS1->SetText(TblVuData->ReadFieldValue("FieldDNS1").AsString());
  EditDNS2->SetText(TblVuData->ReadFieldValue("FieldDNS2").AsString());
}

void TFormMain::BtnAddClick() {
  const std::string name = EditName->Text();
  if (name.empty()) {
    return;
  }

  if (TblVuData->FindByValue("FieldPName", TFieldValue(name))) {
    TblVuData->StartEdit();
    TblVuData->WriteFieldValue("FieldNetName", TFieldValue(BoxMyNetwork->Text()));
    TblVuData->WriteFieldValue("FieldAddress", TFieldValue(EditAddress->Text()));
    TblVuData->WriteFieldValue("FieldMask", TFieldValue(EditMask->Text()));
    TblVuData->WriteFieldValue("FieldGateway", TFieldValue(EditGateway->Text()));
    TblVuData->WriteFieldValue("FieldDNS1", TFieldValue(EditDNS1->Text()));
    TblVuData->WriteFieldValue("FieldDNS2", TFieldValue(EditDNS2->Text()));
    TblVuData->PostRecord();
  } else {
    TblVuData->AddRecordValues({TFieldValue(BoxMyNetwork->Text()), TFieldValue(name),
                                TFieldValue(EditAddress->Text()), TFieldValue(EditMask->Text()),
                                TFieldValue(EditGateway->Text()), TFieldValue(EditDNS1->Text()),
                                TFieldValue(EditDNS2->Text())});
    EditName->Items().Add(name);
  }
  SaveProfileFile();
}

void TFormMain::BtnDeleteClick() {
  const std::string name = EditName->Text();
  if (TblVuData->FindByValue("FieldPName", TFieldValue(name))) {
    TblVuData->DeleteCurrent();
    SaveProfileFile();
  }

  const int selected = EditName->ItemIndex();
  if (selected != -1) {
    EditName->Items().Delete(selected);
  }

  EditAddress->Clear();
  EditMask->Clear();
  EditGateway->Clear();
  EditDNS1->Clear();
  EditDNS2->Clear();
}

// Works from the present state of both check boxes, so it does not matter which one changed.
// Disabled boxes keep their text.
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

void TFormMain::LoadProfileFile() {
  LoadTableFile(*TblVuData, std::string(ProfileFileName), sfBinary.get());
}

void TFormMain::SaveProfileFile() {
  SaveTableFile(*TblVuData, std::string(ProfileFileName), sfBinary.get());
}

}  // namespace zandel
