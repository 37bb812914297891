#pragma once
// The record store of one table: slots indexed by record ID, the free-ID stack,
// the ID counters and the locale of the find. It owns every stored record. Its
// lock is re-entrant: a save or load holds it while field reads and writes,
// which take it again, run on the same thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/collation.h"
#include "profiles/mem_record.h"
#include "profiles/record_pool.h"

namespace zandel {

class TMemTableCommon {
 public:
  // Above this the unique ID counter is out of range on the add path.
  static constexpr std::int64_t MaxUniqueID = 2147483599;

  TMemTableCommon() = default;
  TMemTableCommon(const TMemTableCommon&) = delete;
  TMemTableCommon& operator=(const TMemTableCommon&) = delete;
  ~TMemTableCommon();

  // BasicLockable, for std::lock_guard / std::unique_lock.
  // Const: reading a record through the table takes the lock too.
  void lock() const { FLock.lock(); }      // NOLINT(readability-identifier-naming)
  void unlock() const { FLock.unlock(); }  // NOLINT(readability-identifier-naming)

  // Empties the store first: records of the old layout cannot stay. Every
  // record handed out before must have been given back.
  void SetLayout(TRecordLayout Layout);
  const TRecordLayout& Layout() const { return FPool.Layout(); }
  // Memory one stored record takes, its slot and its place in the row order
  // not counted.
  std::size_t RecordBytes() const { return FPool.BlockSize(); }

  // Every field null, record ID -1, update status 0; not stored.
  TRecordPtr NewRecord() { return FPool.MakeOwned(); }
  // The same in memory of its own, which outlives the stored records and
  // survives Clear: the table's working records.
  TRecordPtr NewWorkingRecord() const { return FPool.MakeAlone(); }
  void BlankRecord(TMemRecord& Target) const { FPool.Blank(Target); }

  // The add path: reuses the most recently freed slot, else a new one. Raises
  // EMemTableFatalError when a new slot pushes the unique ID past MaxUniqueID;
  // the record is stored all the same.
  TMemRecord& StoreRecord(TRecordPtr Record);
  // The load path: always a new slot, the free-ID stack is not consulted.
  TMemRecord& AppendLoadedRecord(TRecordPtr Record);
  // A stored record took originals (an edit committed into it).
  void NoteOriginals(const TMemRecord& Record) {
    if (Record.Originals) {
      FPool.NoteOriginals();
    }
  }
  // Whether any stored record may keep originals.
  bool MayHoldOriginals() const { return FPool.MayHoldOriginals(); }
  // Empties the slot, pushes its ID on the free-ID stack and frees the record.
  void RemoveRecord(std::int32_t RecordID);
  // Frees every record; both counters return to 0.
  void Clear();
  void Reserve(int SlotCount);

  int SlotCount() const { return static_cast<int>(FSlots.size()); }
  // The record in a slot, or nullptr for an empty slot.
  TMemRecord* Slot(int RecordID) const { return FSlots[static_cast<std::size_t>(RecordID)]; }
  std::int32_t NextRecordID() const { return static_cast<std::int32_t>(FSlots.size()); }
  std::int64_t NextUniqueID() const { return FNextUniqueID; }
  // Test hook: lets a test reach the unique ID limit without billions of adds.
  void SetNextUniqueID(std::int64_t Value) { FNextUniqueID = Value; }

  // The find's locale: sub-language x 1024 + language + sort x 65536.
  int SubLanguageID() const { return FSubLanguageID; }
  int LanguageID() const { return FLanguageID; }
  int SortID() const { return FSortID; }
  int LocaleID() const { return FSubLanguageID * 1024 + FLanguageID + FSortID * 65536; }

  // The find's text comparison under that locale. Replaceable so that a test
  // can stand in for a locale the system cannot compare under.
  using TTextCompare = platform::TextComparison (*)(std::string_view, std::string_view);
  platform::TextComparison CompareText(std::string_view A, std::string_view B) const {
    return FCompareText(A, B);
  }
  void SetTextCompare(TTextCompare Compare) { FCompareText = Compare; }
  // Whether two texts of which platform::IsPlainLocaleText holds compare as
  // their bytes do: true for the platform's own comparison only.
  bool PlainTextsCompareAsBytes() const { return FCompareText == &platform::CompareLocaleText; }

 private:
  mutable std::recursive_mutex FLock;
  TRecordPool FPool;
  std::vector<TMemRecord*> FSlots;     // owned: each goes back to the pool
  std::vector<std::int32_t> FFreeIDs;  // most recently freed last
  std::int64_t FNextUniqueID = 0;
  int FSubLanguageID = 1;
  int FLanguageID = 0;
  int FSortID = 0;
  TTextCompare FCompareText = &platform::CompareLocaleText;
};

}  // namespace zandel
