#pragma once
// One record: stored in the record store, or one of the table's working
// records (the record buffer, the find's key). A record is a header followed,
// in the same block of memory, by its data: per text field a flag byte, the
// text's length and a fixed place of Size bytes, then the values of the
// fields of other types. Only the record store makes records (TMemTableCommon),
// so a record always has its table's layout; a stored record is owned by the
// store until it is deleted or the store is emptied, and a record handed out
// by the store belongs to its TRecordPtr until AppendLoadedRecord takes it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profiles/field_value.h"

namespace zandel {

// Update status numbers, as the profile file stores them.
inline constexpr int UsUnmodified = 0;
inline constexpr int UsModified = 1;
inline constexpr int UsInserted = 2;
inline constexpr int UsDeleted = 3;

class TRecordPool;

// The texts of a record's fields as a file held them (UTF-8), for those the
// ANSI code page could not hold unchanged; the fields keep what the code page
// made of them. A save writes the kept text back for as long as its field is
// not written. Most records keep none.
class TTextOriginals {
 public:
  // Empty when the field keeps none.
  std::string_view Of(int Field) const {
    for (const auto& [field, text] : FItems) {
      if (field == Field) {
        return text;
      }
    }
    return {};
  }
  // An empty text keeps none.
  void Set(int Field, std::string_view Original);
  bool Empty() const { return FItems.empty(); }

 private:
  std::vector<std::pair<int, std::string>> FItems;
};

class TMemRecord {
 public:
  TMemRecord(const TMemRecord&) = delete;
  TMemRecord& operator=(const TMemRecord&) = delete;

  std::int32_t RecordID = -1;  // slot number in the store; -1 while not stored
  std::int32_t UpdateStatus = UsUnmodified;
  std::int64_t UniqueID = -1;
  // None for nearly every record.
  std::unique_ptr<TTextOriginals> Originals;

  // The original of field Field, empty when it keeps none.
  std::string_view OriginalOf(int Field) const {
    return Originals ? Originals->Of(Field) : std::string_view();
  }
  void SetOriginal(int Field, std::string_view Original);

  // Bytes of the text fields' places, right after the header: reaching them
  // reads nothing of the header.
  char* Data() { return reinterpret_cast<char*>(this + 1); }
  const char* Data() const { return reinterpret_cast<const char*>(this + 1); }
  std::uint32_t DataSize() const { return FDataSize; }
  // One value per field of another type (null by default), in field order.
  TFieldValue* Values() { return reinterpret_cast<TFieldValue*>(Data() + ValuesOffset(FDataSize)); }
  const TFieldValue* Values() const {
    return reinterpret_cast<const TFieldValue*>(Data() + ValuesOffset(FDataSize));
  }
  std::uint32_t ValueCount() const { return FValueCount; }

  // Where the values start after DataSize bytes of data.
  static constexpr std::size_t ValuesOffset(std::size_t DataSize) {
    return (DataSize + alignof(TFieldValue) - 1) / alignof(TFieldValue) * alignof(TFieldValue);
  }

 private:
  friend class TRecordPool;
  friend class TRecordRelease;
  TMemRecord(std::uint32_t DataSize, std::uint32_t ValueCount)
      : FDataSize(DataSize), FValueCount(ValueCount) {}
  ~TMemRecord() = default;

  std::uint32_t FDataSize;
  std::uint32_t FValueCount;
};

// The header keeps the data and the values aligned.
static_assert(sizeof(TMemRecord) % alignof(TFieldValue) == 0);

// Gives a record back where it came from when its owner lets go: to its
// pool, or to the heap for a record made alone.
class TRecordRelease {
 public:
  TRecordRelease() = default;
  explicit TRecordRelease(TRecordPool* Pool) : FPool(Pool) {}
  void operator()(TMemRecord* Record) const;

 private:
  TRecordPool* FPool = nullptr;  // none: made alone
};

using TRecordPtr = std::unique_ptr<TMemRecord, TRecordRelease>;

}  // namespace zandel
