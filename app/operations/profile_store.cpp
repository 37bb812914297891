#include "app/operations/profile_store.h"

#include <string>
#include <utility>

#include "profilefile/binary_stream_format.h"
#include "profilefile/shared_table_file.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {

TProfileStore::TProfileStore() = default;
TProfileStore::TProfileStore(TProfileStore&&) noexcept = default;
TProfileStore& TProfileStore::operator=(TProfileStore&&) noexcept = default;
TProfileStore::~TProfileStore() = default;

TProfileStore NewProfileStore(std::string FileName) {
  TProfileStore store;
  store.Table = std::make_unique<TMemTable>("TblVuData");
  store.Format = std::make_unique<TBinaryStreamFormat>();
  store.File = std::make_unique<TSharedTableFile>(std::move(FileName));
  // The table as the window's design defines it.
  DefineProfileFields(store.Table->FieldDefs);
  // Profiles are found by name: the load makes the names' find keys.
  store.Table->KeepFindKeys(std::string(FieldPName.Name));
  return store;
}

}  // namespace zandel
