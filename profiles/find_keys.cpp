/*
 * Keeps a short key per row for each text field searched, so that a scan can pass over rows
 * without reading their records. Of builds a field's keys on first use; the change calls then
 * patch them by row position. A column marked stale is left alone by those calls, except Cleared,
 * until Of rebuilds it.
 */
#include "profiles/find_keys.h"

#include <functional>

#include "profiles/fields.h"
#include "profiles/mem_indexes.h"

namespace zandel {

namespace {

TTextKey KeyOf(const TStringField& Field, const TMemRecord& Record) {
  if (Field.IsNullInStored(Record)) {
    return {};
  }
  // Plainness is copied once known, not worked out: that takes the collator
  // some time, and a find asks for it only where it must.
  return {TextHash(Field.StoredText(Record)), false,
          static_cast<std::int8_t>(Field.KnownPlainIn(Record))};
}

}  // namespace

// Cutting the hash to 32 bits can only add collisions, which ScanTextKeys settles by comparing the
// bytes.
std::uint32_t TextHash(std::string_view Text) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(Text));
}

std::vector<TTextKey>& TFindKeys::Of(const TStringField& Field, const TMemIndex& Rows) {
  TColumn* found = nullptr;
  for (TColumn& column : FColumns) {
    if (column.Field == &Field) {
      found = &column;
      break;
    }
  }
  if (found == nullptr) {
    found = &FColumns.emplace_back();
    found->Field = &Field;
  }
  std::vector<TTextKey>& keys = found->Keys;
  const auto count = static_cast<std::size_t>(Rows.Count());
  // A count mismatch forces a rebuild, but a row rewritten in place keeps the count, so it must be
  // reported through Changed or MarkStale.
  if (!found->Current || keys.size() != count) {
    keys.clear();
    keys.reserve(count);
    for (int position = 0; position < Rows.Count(); ++position) {
      keys.push_back(KeyOf(Field, *Rows.At(position)));
    }
    found->Current = true;
  }
  // Adding another field's column may move this vector object, so the reference must not be kept
  // across such a call.
  return keys;
}

void TFindKeys::Appended(const TMemRecord& Record) {
  for (TColumn& column : FColumns) {
    if (column.Current) {
      column.Keys.push_back(KeyOf(*column.Field, Record));
    }
  }
}

void TFindKeys::Changed(int Position, const TMemRecord& Record) {
  for (TColumn& column : FColumns) {
    if (column.Current) {
      column.Keys[static_cast<std::size_t>(Position)] = KeyOf(*column.Field, Record);
    }
  }
}

void TFindKeys::Deleted(int Position) {
  for (TColumn& column : FColumns) {
    if (column.Current) {
      // Later keys move down one, as rows do in TMemIndex::Delete: after deleting position 2, old
      // key 3 is at 2.
      column.Keys.erase(column.Keys.begin() + Position);
    }
  }
}

void TFindKeys::Cleared() {
  for (TColumn& column : FColumns) {
    // Emptied, not only cleared, as the store gives back its records' room.
    std::vector<TTextKey>().swap(column.Keys);
    // No keys for no rows is up to date, so even a stale column follows appends again.
    column.Current = true;
  }
}

void TFindKeys::MarkStale() {
  for (TColumn& column : FColumns) {
    column.Current = false;
  }
}

void TFindKeys::Forget() {
  FColumns.clear();
}

}  // namespace zandel
