#include "profiles/mem_table_common.h"

#include <utility>

#include "profiles/errors.h"

namespace zandel {

void TMemTableCommon::SetLayout(TRecordLayout Layout) {
  FLayout = std::move(Layout);
}

std::unique_ptr<TMemRecord> TMemTableCommon::NewRecord() const {
  auto record = std::make_unique<TMemRecord>();
  BlankRecord(*record);
  return record;
}

void TMemTableCommon::BlankRecord(TMemRecord& Target) const {
  Target.Data.assign(static_cast<std::size_t>(FLayout.DataSize), '\0');
  for (int offset : FLayout.NullFlagOffsets) {
    Target.Data[static_cast<std::size_t>(offset)] = 1;
  }
  Target.Values.assign(static_cast<std::size_t>(FLayout.ValueCount), TFieldValue::Null());
  Target.RecordID = -1;
  Target.UniqueID = -1;
  Target.RowPosition = -1;
  Target.UpdateStatus = UsUnmodified;
}

TMemRecord& TMemTableCommon::StoreRecord(std::unique_ptr<TMemRecord> Record) {
  std::lock_guard lock(FLock);
  TMemRecord& stored = *Record;
  if (!FFreeIDs.empty()) {
    stored.RecordID = FFreeIDs.back();
    FFreeIDs.pop_back();
    stored.UniqueID = FNextUniqueID++;
    FSlots[static_cast<std::size_t>(stored.RecordID)] = std::move(Record);
    return stored;
  }
  stored.RecordID = NextRecordID();
  stored.UniqueID = FNextUniqueID++;
  FSlots.push_back(std::move(Record));
  if (FNextUniqueID > MaxUniqueID) {
    throw EMemTableFatalError(std::string(SBookmarkOutOfRange));
  }
  return stored;
}

TMemRecord& TMemTableCommon::AppendLoadedRecord(std::unique_ptr<TMemRecord> Record) {
  std::lock_guard lock(FLock);
  TMemRecord& stored = *Record;
  stored.RecordID = NextRecordID();
  stored.UniqueID = FNextUniqueID++;
  FSlots.push_back(std::move(Record));
  return stored;
}

void TMemTableCommon::RemoveRecord(std::int32_t RecordID) {
  std::lock_guard lock(FLock);
  FSlots[static_cast<std::size_t>(RecordID)].reset();
  FFreeIDs.push_back(RecordID);
}

void TMemTableCommon::Clear() {
  std::lock_guard lock(FLock);
  FSlots.clear();
  FFreeIDs.clear();
  FNextUniqueID = 0;
}

void TMemTableCommon::Reserve(int SlotCount) {
  std::lock_guard lock(FLock);
  FSlots.reserve(static_cast<std::size_t>(SlotCount));
}

}  // namespace zandel
