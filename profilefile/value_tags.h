#pragma once
// Tag bytes of the tagged value stream and the field type ordinals stored in
// the profile file. Shared by ValueWriter, ValueReader and the stream format so
// that the numbers exist once; the layout is described in FORMAT.md.

#include <array>
#include <cstdint>
#include <string_view>

namespace zandel {

enum class TValueTag : std::uint8_t {
  ListEnd = 0x00,
  List = 0x01,
  Int8 = 0x02,
  Int16 = 0x03,
  Int32 = 0x04,
  Extended = 0x05,
  String = 0x06,
  False = 0x08,
  True = 0x09,
  LongString = 0x0C,
  WideString = 0x12,
  Int64 = 0x13,
  Utf8String = 0x14,
};

// "TPF0" read as one little-endian 32-bit word.
inline constexpr std::uint32_t StreamSignature = 0x30465054;
inline constexpr std::size_t ExtendedSize = 10;
inline constexpr std::uint8_t ShortStringLimit = 255;

// The version this writer produces; older versions lack parts of the layout.
inline constexpr int FormatVersionCurrent = 251;
inline constexpr int FormatVersionNoInteger = 100;  // signature followed directly by a list
inline constexpr int FormatVersionIndexDefs = 200;
inline constexpr int FormatVersionRecordLists = 230;
inline constexpr int FormatVersionNullFlags = 249;
inline constexpr int FormatVersionKindNames = 250;
inline constexpr int FormatVersionDefaultExpr = 251;

// Field type ordinals as the file numbers them (0 "Unknown" to 37 "FMTBcdField").
struct TFieldTypeInfo {
  std::string_view Name;
  bool Blob;
  bool Loadable;
};

// Indexed by ordinal; Blob marks the types whose saving sfSaveBlobs decides.
inline constexpr std::array<TFieldTypeInfo, 38> FieldTypeTable{{
    {"Unknown", false, false},     {"String", false, true},      {"SmallInt", false, true},
    {"Integer", false, true},      {"Word", false, true},        {"Boolean", false, true},
    {"Float", false, true},        {"Currency", false, true},    {"BCD", false, true},
    {"Date", false, true},         {"Time", false, true},        {"DateTime", false, true},
    {"Bytes", false, true},        {"VarBytes", false, true},    {"AutoInc", false, true},
    {"Blob", true, true},          {"Memo", true, true},         {"Graphic", true, true},
    {"FmtMemo", true, true},       {"ParadoxOle", true, true},   {"dBaseOle", true, true},
    {"TypedBinary", true, true},   {"Cursor", false, false},     {"FixedChar", false, true},
    {"WideString", false, true},   {"LargeInt", false, true},    {"ADT", false, true},
    {"Array", false, true},        {"Reference", false, false},  {"DataSet", false, false},
    {"HugeBlob", true, true},      {"HugeClob", true, true},     {"Variant", false, false},
    {"Interface", false, false},   {"Dispatch", false, false},   {"Guid", false, true},
    {"SQLTimeStamp", false, true}, {"FMTBcdField", false, true},
}};

// Field kinds by the names the definition list stores.
inline constexpr std::array<std::string_view, 5> FieldKindNames{"Data", "Calculated", "Lookup",
                                                                "InternalCalc", "Aggregate"};

}  // namespace zandel
