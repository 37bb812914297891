/*
 * Edits and searches the ordered record lists by linear scan, removing only references and never
 * freeing a record.
 */
#include "profiles/mem_indexes.h"

#include "profiles/mem_record.h"

namespace zandel {

void TMemIndex::Delete(int Position) {
  FRecords.erase(FRecords.begin() + Position);
}

int TMemIndex::IndexOfRecordID(std::int32_t RecordID) const {
  for (std::size_t i = 0; i < FRecords.size(); ++i) {
    if (FRecords[i]->RecordID == RecordID) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

TMemIndex& TMemIndexes::Add(std::string Name) {
  // Each index has its own heap allocation, so the reference, which TCustomMemTable keeps as
  // FRowOrder, survives growth of FIndexes.
  return *FIndexes.emplace_back(std::make_unique<TMemIndex>(std::move(Name)));
}

TMemIndex* TMemIndexes::Find(std::string_view Name) const {
  for (const auto& index : FIndexes) {
    if (index->Name() == Name) {
      return index.get();
    }
  }
  return nullptr;
}

}  // namespace zandel
