#include "profiles/mem_table_common.h"

#include <utility>

#include "profiles/errors.h"

namespace zandel {

TMemTableCommon::~TMemTableCommon() {
  Clear();
}

void TMemTableCommon::SetLayout(TRecordLayout Layout) {
  std::lock_guard lock(FLock);
  Clear();
  FPool.SetLayout(std::move(Layout));
}

TMemRecord& TMemTableCommon::StoreRecord(TRecordPtr Record) {
  std::lock_guard lock(FLock);
  TMemRecord& stored = *Record;
  NoteOriginals(stored);
  if (!FFreeIDs.empty()) {
    stored.RecordID = FFreeIDs.back();
    FFreeIDs.pop_back();
    stored.UniqueID = FNextUniqueID++;
    FSlots[static_cast<std::size_t>(stored.RecordID)] = Record.release();
    return stored;
  }
  stored.RecordID = NextRecordID();
  stored.UniqueID = FNextUniqueID++;
  FSlots.push_back(Record.get());
  static_cast<void>(Record.release());
  if (FNextUniqueID > MaxUniqueID) {
    throw EMemTableFatalError(std::string(SBookmarkOutOfRange));
  }
  return stored;
}

TMemRecord& TMemTableCommon::AppendLoadedRecord(TRecordPtr Record) {
  std::lock_guard lock(FLock);
  TMemRecord& stored = *Record;
  NoteOriginals(stored);
  stored.RecordID = NextRecordID();
  stored.UniqueID = FNextUniqueID++;
  FSlots.push_back(Record.get());
  static_cast<void>(Record.release());
  return stored;
}

void TMemTableCommon::RemoveRecord(std::int32_t RecordID) {
  std::lock_guard lock(FLock);
  TMemRecord*& slot = FSlots[static_cast<std::size_t>(RecordID)];
  if (slot != nullptr) {
    FPool.Release(slot);
    slot = nullptr;
  }
  FFreeIDs.push_back(RecordID);
}

void TMemTableCommon::Clear() {
  std::lock_guard lock(FLock);
  // ReleaseAll refuses while a pool record outside the slots is alive, such as one from NewRecord;
  // the stored ones then go back singly.
  if (!FPool.ReleaseAll(FSlots)) {
    for (TMemRecord* record : FSlots) {
      if (record != nullptr) {
        FPool.Release(record);
      }
    }
  }
  // Emptied, not only cleared: a table of a million records gives their room back.
  std::vector<TMemRecord*>().swap(FSlots);
  std::vector<std::int32_t>().swap(FFreeIDs);
  FNextUniqueID = 0;
}

void TMemTableCommon::Reserve(int SlotCount) {
  std::lock_guard lock(FLock);
  FSlots.reserve(static_cast<std::size_t>(SlotCount));
}

}  // namespace zandel
