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

bool FindProfile(TCustomMemTable& Table, std::string_view Name) {
  return Table.FindByValue(FieldPName.Name, TFieldValue(Name));
}

TStoreOutcome StoreProfile(TCustomMemTable& Table, const TProfileTexts& Profile) {
  if (FindProfile(Table, Profile.Name)) {
    Table.StartEdit();
    Table.WriteFieldValue(FieldNetName.Name, TFieldValue(Profile.Connection));
    Table.WriteFieldValue(FieldAddress.Name, TFieldValue(Profile.Address));
    Table.WriteFieldValue(FieldMask.Name, TFieldValue(Profile.Mask));
    Table.WriteFieldValue(FieldGateway.Name, TFieldValue(Profile.Gateway));
    Table.WriteFieldValue(FieldDNS1.Name, TFieldValue(Profile.Dns1));
    Table.WriteFieldValue(FieldDNS2.Name, TFieldValue(Profile.Dns2));
    Table.PostRecord();
    return TStoreOutcome::Updated;
  }
  Table.AddRecordValues({TFieldValue(Profile.Connection), TFieldValue(Profile.Name),
                         TFieldValue(Profile.Address), TFieldValue(Profile.Mask),
                         TFieldValue(Profile.Gateway), TFieldValue(Profile.Dns1),
                         TFieldValue(Profile.Dns2)});
  return TStoreOutcome::Added;
}

bool RemoveProfile(TCustomMemTable& Table, std::string_view Name) {
  if (!FindProfile(Table, Name)) {
    return false;
  }
  Table.DeleteCurrent();
  return true;
}

}  // namespace zandel
