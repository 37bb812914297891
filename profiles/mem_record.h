#pragma once
// One record: stored in the record store, or the table's working copy of the
// current record. A stored record is owned by the store and lives until it is
// deleted or the store is emptied; records handed out blank by the store belong
// to the caller until AppendLoadedRecord takes them.

#include <cstdint>
#include <vector>

#include "profiles/field_value.h"

namespace zandel {

// Update status numbers, as the profile file stores them.
inline constexpr int UsUnmodified = 0;
inline constexpr int UsModified = 1;
inline constexpr int UsInserted = 2;
inline constexpr int UsDeleted = 3;

struct TMemRecord {
  // Fixed layout, sized once when the record is made: per text field a null
  // flag byte, then Size + 1 bytes for the text and its terminating zero, so
  // storing a text copies bytes and never allocates.
  std::vector<char> Data;
  // One value per field of another type (null by default), in field order.
  std::vector<TFieldValue> Values;
  std::int32_t RecordID = -1;  // slot number in the store; -1 while not stored
  std::int64_t UniqueID = -1;
  int RowPosition = -1;  // in the record buffer: row position of the record copied
  int UpdateStatus = UsUnmodified;
};

}  // namespace zandel
