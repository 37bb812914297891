#include "app/operations/profile_commands.h"

#include "profilefile/shared_table_file.h"
#include "profiles/field_value.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {

void OpenProfileTable(TCustomMemTable& Table, TSharedTableFile& File, TCustomStreamFormat* Format) {
  if (!Table.IsActive()) {
    Table.OpenTable();
  }
  File.Load(Table, Format);
}

namespace {

// TProfileTexts' members, as the refusal names them.
constexpr std::array<std::string_view, 7> FieldWords = {
    "connection",      "profile name",         "IP address",          "subnet mask",
    "default gateway", "preferred DNS server", "alternate DNS server"};

}  // namespace

ETextNotInCodePage::ETextNotInCodePage(std::size_t InField)
    : std::runtime_error("The " + std::string(FieldWords.at(InField)) +
                         " holds characters this system's code page cannot hold; nothing was "
                         "saved"),
      Field(InField) {}

bool FindProfile(TCustomMemTable& Table, std::string_view Name, std::string_view Original) {
  return Table.FindByText(FieldPName.Name, Name, Original);
}

TStoreOutcome StoreProfile(TCustomMemTable& Table, const TProfileTexts& Profile,
                           const TProfileOriginals& Originals) {
  const std::array<const std::string*, 7> texts = {
      &Profile.Connection, &Profile.Name, &Profile.Address, &Profile.Mask,
      &Profile.Gateway,    &Profile.Dns1, &Profile.Dns2};
  if (FindProfile(Table, Profile.Name, Originals[1])) {
    // Every text with an original must be one the profile keeps already.
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (!Originals[i].empty() && Table.ReadFieldOriginal(ProfileFields[i].Name) != Originals[i]) {
        throw ETextNotInCodePage(i);
      }
    }
    Table.StartEdit();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i != 1) {
        Table.WriteFieldValue(ProfileFields[i].Name, TFieldValue(*texts[i]), Originals[i]);
      }
    }
    Table.PostRecord();
    return TStoreOutcome::Updated;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!Originals[i].empty()) {
      throw ETextNotInCodePage(i);
    }
  }
  Table.AddRecordValues({TFieldValue(Profile.Connection), TFieldValue(Profile.Name),
                         TFieldValue(Profile.Address), TFieldValue(Profile.Mask),
                         TFieldValue(Profile.Gateway), TFieldValue(Profile.Dns1),
                         TFieldValue(Profile.Dns2)});
  return TStoreOutcome::Added;
}

bool RemoveProfile(TCustomMemTable& Table, std::string_view Name, std::string_view Original) {
  if (!FindProfile(Table, Name, Original)) {
    return false;
  }
  Table.DeleteCurrent();
  return true;
}

void ReadProfile(const TCustomMemTable& Table, TProfileTexts& Texts, TProfileOriginals& Originals) {
  const std::array<std::string*, 7> texts = {&Texts.Connection, &Texts.Name,    &Texts.Address,
                                             &Texts.Mask,       &Texts.Gateway, &Texts.Dns1,
                                             &Texts.Dns2};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    *texts[i] = Table.ReadFieldValue(ProfileFields[i].Name).AsString();
    Originals[i].assign(Table.ReadFieldOriginal(ProfileFields[i].Name));
  }
}

}  // namespace zandel
