#pragma once
// Field objects of a table. A field reads and writes its value in the table's
// record override when one is set, otherwise in the record buffer of the
// cursor; writes need the edit or insert state. Fields are owned by their table
// and live until it destroys them (fields the table made at open go at close).

#include <string>
#include <string_view>

#include <cstdint>
#include <cstring>

#include "platform/collation.h"
#include "profiles/field_types.h"
#include "profiles/field_value.h"
#include "profiles/mem_record.h"
#include "profiles/short_copy.h"

namespace zandel {

class TCustomMemTable;

class TField {
 public:
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;
  virtual ~TField() = default;

  const std::string& FieldName() const { return FFieldName; }
  TFieldType DataType() const { return FDataType; }
  int Size() const { return FSize; }
  int Index() const { return FIndex; }  // position in the table's field order
  TCustomMemTable& DataSet() const { return *FDataSet; }

  // Attributes the profile file saves and restores.
  std::string DisplayLabel;
  std::string EditMask;
  int DisplayWidth = 0;  // 0: DefaultWidth()
  bool Required = false;
  bool ReadOnly = false;
  TFieldKind FieldKind = TFieldKind::fkData;
  bool Visible = true;
  std::string DefaultExpression;

  // DisplayLabel, or the field name when that is empty.
  const std::string& DisplayName() const;
  // The width used when DisplayWidth is 0: the size for text fields.
  virtual int DefaultWidth() const = 0;

  TFieldValue Value() const;
  bool IsNull() const;
  // Raises EVariantTypeCastError for a null value.
  std::string AsString() const { return Value().AsString(); }
  // A null value sets the null flag; anything else is stored by the field's rule.
  void SetValue(const TFieldValue& NewValue);
  void Clear() { SetValue(TFieldValue::Null()); }

  // Direct access to a record, without the state check; used by the table.
  virtual TFieldValue ReadFrom(const TMemRecord& Record) const = 0;
  virtual void WriteTo(TMemRecord& Record, const TFieldValue& NewValue) const = 0;
  virtual bool IsNullIn(const TMemRecord& Record) const = 0;
  // Compares two non-null values of this field as the find does: texts under
  // the user's locale, case-sensitively; other values for equality.
  virtual platform::TextComparison CompareValues(const TMemRecord& A,
                                                 const TMemRecord& B) const = 0;
  // Bytes of TMemRecord::Data() this field takes, and whether it takes a value slot.
  virtual int DataBytes() const = 0;
  virtual bool UsesValueSlot() const = 0;

 protected:
  TField(TCustomMemTable& DataSet, std::string FieldName, TFieldType DataType, int Size);

  int FOffset = 0;     // into TMemRecord::Data()
  int FValueSlot = 0;  // into TMemRecord::Values()

 private:
  friend class TCustomMemTable;

  TCustomMemTable* FDataSet;
  std::string FFieldName;
  TFieldType FDataType;
  int FSize;
  int FIndex = -1;
};

// 8-bit text of at most Size bytes, in a fixed place: a flag byte, the
// text's length and Size bytes. A longer text is cut to Size bytes without
// error, even inside a double-byte character. Besides null, the flag byte
// remembers, once asked, whether the text is plain (platform/collation.h), so
// that a find over many records reads no more of each than it must.
class TStringField final : public TField {
 public:
  TStringField(TCustomMemTable& DataSet, std::string FieldName, int Size);

  int DefaultWidth() const override { return Size(); }
  TFieldValue ReadFrom(const TMemRecord& Record) const override;
  void WriteTo(TMemRecord& Record, const TFieldValue& NewValue) const override;
  // Inline: the find and the file's load and save call these per record.
  bool IsNullIn(const TMemRecord& Record) const override {
    return Record.DataSize() < static_cast<std::uint32_t>(FOffset + DataBytes()) ||
           (Record.Data()[FOffset] & NullBit) != 0;
  }
  platform::TextComparison CompareValues(const TMemRecord& A, const TMemRecord& B) const override;
  int DataBytes() const override { return 1 + LengthBytes() + Size(); }
  bool UsesValueSlot() const override { return false; }

  // The stored text, in place; empty for null.
  std::string_view TextIn(const TMemRecord& Record) const {
    return IsNullIn(Record) ? std::string_view() : StoredText(Record);
  }
  // For records of the table's own store, which have its layout by making:
  // no bounds check, so that a scan reads only the field's own place.
  bool IsNullInStored(const TMemRecord& Record) const {
    return (Record.Data()[FOffset] & NullBit) != 0;
  }
  std::string_view StoredText(const TMemRecord& Record) const {
    const char* place = Record.Data() + FOffset;
    std::uint32_t length = static_cast<unsigned char>(place[1]);
    if (LengthBytes() != 1) {
      std::memcpy(&length, place + 1, sizeof length);
    }
    return {place + 1 + LengthBytes(), length};
  }
  // Stores a text by the field's rule (cut to Size bytes), without the
  // state check: the table's and the profile file's own path. Inline, as
  // the load stores every value of the file through them.
  void StoreText(TMemRecord& Record, std::string_view Text) const {
    char* place = Place(Record);
    // Bytes, not characters: the cut may fall inside a double-byte character.
    const auto length = static_cast<std::uint32_t>(
        Text.size() < static_cast<std::size_t>(Size()) ? Text.size() : Size());
    if (LengthBytes() == 1) {
      place[1] = static_cast<char>(length);
    } else {
      std::memcpy(place + 1, &length, sizeof length);
    }
    CopyShortBytes(place + 1 + LengthBytes(), Text.data(), length);
    place[0] = 0;
  }
  void StoreNull(TMemRecord& Record) const {
    char* place = Place(Record);
    place[0] = NullBit;
    std::memset(place + 1, 0, static_cast<std::size_t>(LengthBytes()));
  }
  // platform::IsPlainLocaleText of the stored text, worked out once per
  // stored value. The record must not be null here.
  bool IsPlainIn(TMemRecord& Record) const {
    char& flags = Record.Data()[FOffset];
    if ((flags & PlainKnownBit) == 0) {
      flags = static_cast<char>(flags | PlainKnownBit |
                                (platform::IsPlainLocaleText(TextIn(Record)) ? PlainBit : 0));
    }
    return (flags & PlainBit) != 0;
  }
  // What IsPlainIn has worked out for the stored value so far: 1 plain, 0
  // not, -1 not asked yet.
  int KnownPlainIn(const TMemRecord& Record) const {
    const char flags = Record.Data()[FOffset];
    if ((flags & PlainKnownBit) == 0) {
      return -1;
    }
    return (flags & PlainBit) != 0 ? 1 : 0;
  }

 private:
  static constexpr char NullBit = 1;
  static constexpr char PlainKnownBit = 2;
  static constexpr char PlainBit = 4;

  // A length up to 255 takes one byte, so a profile field takes Size + 2.
  int LengthBytes() const { return Size() <= 0xFF ? 1 : 4; }
  char* Place(TMemRecord& Record) const {
    if (Record.DataSize() < static_cast<std::uint32_t>(FOffset + DataBytes())) {
      RefuseRecord();
    }
    return Record.Data() + FOffset;
  }
  [[noreturn]] static void RefuseRecord();
};

// Any other type: keeps the value exactly as it was given, so a value read from
// a file saves back unchanged.
class TValueField final : public TField {
 public:
  TValueField(TCustomMemTable& DataSet, std::string FieldName, TFieldType DataType, int Size);

  int DefaultWidth() const override;
  TFieldValue ReadFrom(const TMemRecord& Record) const override;
  void WriteTo(TMemRecord& Record, const TFieldValue& NewValue) const override;
  bool IsNullIn(const TMemRecord& Record) const override;
  platform::TextComparison CompareValues(const TMemRecord& A, const TMemRecord& B) const override;
  int DataBytes() const override { return 0; }
  bool UsesValueSlot() const override { return true; }
};

}  // namespace zandel
