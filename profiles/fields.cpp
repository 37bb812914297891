#include "profiles/fields.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "profiles/errors.h"
#include "profiles/mem_record.h"
#include "profiles/mem_table.h"

namespace zandel {

namespace {

platform::TextComparison Equality(bool Same) {
  return Same ? platform::TextComparison::Equal : platform::TextComparison::NotEqual;
}

}  // namespace

void TStringField::RefuseRecord() {
  // A record of another table's layout would be written out of bounds.
  throw std::logic_error("record does not have the table's layout");
}

TField::TField(TCustomMemTable& DataSet, std::string FieldName, TFieldType DataType, int Size)
    : FDataSet(&DataSet), FFieldName(std::move(FieldName)), FDataType(DataType), FSize(Size) {}

const std::string& TField::DisplayName() const {
  return DisplayLabel.empty() ? FFieldName : DisplayLabel;
}

// The lock covers both finding the record and copying the value out, so the result stays usable
// after the lock is released.
TFieldValue TField::Value() const {
  std::lock_guard lock(FDataSet->Store());
  return ReadFrom(FDataSet->ActiveRecord());
}

bool TField::IsNull() const {
  std::lock_guard lock(FDataSet->Store());
  return IsNullIn(FDataSet->ActiveRecord());
}

void TField::SetValue(const TFieldValue& NewValue) {
  std::lock_guard lock(FDataSet->Store());
  FDataSet->CheckEditing(SNotEditing);
  TMemRecord& target = FDataSet->ActiveRecord();
  WriteTo(target, NewValue);
  // A field written holds what was written; a text it kept from the file goes.
  target.SetOriginal(Index(), {});
  FDataSet->NoteFieldWrite(target);
}

TStringField::TStringField(TCustomMemTable& DataSet, std::string FieldName, int Size)
    : TField(DataSet, std::move(FieldName), TFieldType::ftString, Size) {}

TFieldValue TStringField::ReadFrom(const TMemRecord& Record) const {
  // TextIn gives an empty view for null, so without this test a null would come back as the empty
  // text.
  if (IsNullIn(Record)) {
    return TFieldValue::Null();
  }
  return TFieldValue(TextIn(Record));
}

void TStringField::WriteTo(TMemRecord& Record, const TFieldValue& NewValue) const {
  if (NewValue.IsNull()) {
    StoreNull(Record);
  } else if (const auto* held = std::get_if<std::string>(&NewValue.Storage())) {
    // Text is stored straight from the variant; AsString would copy it first. An integer takes the
    // branch below and is stored as decimal digits.
    StoreText(Record, *held);
  } else {
    StoreText(Record, NewValue.AsString());
  }
}

platform::TextComparison TStringField::CompareValues(const TMemRecord& A,
                                                     const TMemRecord& B) const {
  return DataSet().Store().CompareText(TextIn(A), TextIn(B));
}

TValueField::TValueField(TCustomMemTable& DataSet, std::string FieldName, TFieldType DataType,
                         int Size)
    : TField(DataSet, std::move(FieldName), DataType, Size) {}

// Kept as the size, so that a width of 0 read from a file saves back as 0.
int TValueField::DefaultWidth() const {
  return Size();
}

TFieldValue TValueField::ReadFrom(const TMemRecord& Record) const {
  // A record with too few slots reads as null, whereas WriteTo refuses it: slot 2 needs a
  // ValueCount of at least 3.
  if (Record.ValueCount() <= static_cast<std::uint32_t>(FValueSlot)) {
    return TFieldValue::Null();
  }
  return Record.Values()[FValueSlot];
}

void TValueField::WriteTo(TMemRecord& Record, const TFieldValue& NewValue) const {
  if (Record.ValueCount() <= static_cast<std::uint32_t>(FValueSlot)) {
    throw std::logic_error("record does not have the table's layout");
  }
  Record.Values()[FValueSlot] = NewValue;
}

bool TValueField::IsNullIn(const TMemRecord& Record) const {
  return ReadFrom(Record).IsNull();
}

platform::TextComparison TValueField::CompareValues(const TMemRecord& A,
                                                    const TMemRecord& B) const {
  // Only called for non-null values, so both records hold the slot.
  const TFieldValue& left = A.Values()[FValueSlot];
  const TFieldValue& right = B.Values()[FValueSlot];
  const auto* leftText = std::get_if<std::string>(&left.Storage());
  const auto* rightText = std::get_if<std::string>(&right.Storage());
  // Two 8-bit texts are compared by the store. Other pairs yield only Equal or NotEqual, with no
  // order, and values of different forms are unequal: integer 1 does not match float 1.0.
  if (leftText != nullptr && rightText != nullptr) {
    return DataSet().Store().CompareText(*leftText, *rightText);
  }
  return Equality(left == right);
}

}  // namespace zandel
