#pragma once
// Field data types and kinds. The numeric value of each TFieldType is the type
// ordinal that the profile file stores; keep the order.

#include <cstdint>

namespace zandel {

// The data-set vocabulary's own prefixed names (ftString, fkData, dsBrowse).
// NOLINTBEGIN(readability-identifier-naming)

enum class TFieldType : std::uint8_t {
  ftUnknown = 0,
  ftString = 1,
  ftSmallint = 2,
  ftInteger = 3,
  ftWord = 4,
  ftBoolean = 5,
  ftFloat = 6,
  ftCurrency = 7,
  ftBCD = 8,
  ftDate = 9,
  ftTime = 10,
  ftDateTime = 11,
  ftBytes = 12,
  ftVarBytes = 13,
  ftAutoInc = 14,
  ftBlob = 15,
  ftMemo = 16,
  ftGraphic = 17,
  ftFmtMemo = 18,
  ftParadoxOle = 19,
  ftDBaseOle = 20,
  ftTypedBinary = 21,
  ftCursor = 22,
  ftFixedChar = 23,
  ftWideString = 24,
  ftLargeint = 25,
  ftADT = 26,
  ftArray = 27,
  ftReference = 28,
  ftDataSet = 29,
  ftHugeBlob = 30,
  ftHugeClob = 31,
  ftVariant = 32,
  ftInterface = 33,
  ftDispatch = 34,
  ftGuid = 35,
  ftTimeStamp = 36,
  ftFMTBcd = 37,
};

inline constexpr int FieldTypeCount = 38;

enum class TFieldKind : std::uint8_t {
  fkData,
  fkCalculated,
  fkLookup,
  fkInternalCalc,
  fkAggregate
};

enum class TDataSetState : std::uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert };

// NOLINTEND(readability-identifier-naming)

}  // namespace zandel
