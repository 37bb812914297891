#include "app/operations/profile_store.h"

#include "profilefile/binary_stream_format.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {

TProfileStore NewProfileStore() {
  TProfileStore store{std::make_unique<TMemTable>("TblVuData"),
                      std::make_unique<TBinaryStreamFormat>()};
  // The table as the window's design defines it.
  DefineProfileFields(store.Table->FieldDefs);
  return store;
}

}  // namespace zandel
