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

// A record of another table's layout would be written out of bounds.
void CheckFits(const TMemRecord& Record, int Offset, int Bytes) {
  if (Record.Data.size() < static_cast<std::size_t>(Offset) + static_cast<std::size_t>(Bytes)) {
    throw std::logic_error("record does not have the table's layout");
  }
}

platform::TextComparison Equality(bool Same) {
  return Same ? platform::TextComparison::Equal : platform::TextComparison::NotEqual;
}

}  // namespace

TField::TField(TCustomMemTable& DataSet, std::string FieldName, TFieldType DataType, int Size)
    : FDataSet(&DataSet), FFieldName(std::move(FieldName)), FDataType(DataType), FSize(Size) {}

const std::string& TField::DisplayName() const {
  return DisplayLabel.empty() ? FFieldName : DisplayLabel;
}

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
  FDataSet->NoteFieldWrite(target);
}

TStringField::TStringField(TCustomMemTable& DataSet, std::string FieldName, int Size)
    : TField(DataSet, std::move(FieldName), TFieldType::ftString, Size) {}

std::string_view TStringField::TextIn(const TMemRecord& Record) const {
  if (IsNullIn(Record)) {
    return {};
  }
  const char* text = Record.Data.data() + FOffset + 1;
  const void* end = std::memchr(text, '\0', static_cast<std::size_t>(Size()));
  const std::size_t length = end != nullptr
                                 ? static_cast<std::size_t>(static_cast<const char*>(end) - text)
                                 : static_cast<std::size_t>(Size());
  return {text, length};
}

TFieldValue TStringField::ReadFrom(const TMemRecord& Record) const {
  if (IsNullIn(Record)) {
    return TFieldValue::Null();
  }
  return TFieldValue(TextIn(Record));
}

void TStringField::WriteTo(TMemRecord& Record, const TFieldValue& NewValue) const {
  CheckFits(Record, FOffset, DataBytes());
  char* slot = Record.Data.data() + FOffset;
  if (NewValue.IsNull()) {
    slot[0] = 1;
    slot[1] = '\0';
    return;
  }
  std::string converted;
  std::string_view text;
  if (const auto* held = std::get_if<std::string>(&NewValue.Storage())) {
    text = *held;
  } else {
    converted = NewValue.AsString();
    text = converted;
  }
  // Bytes, not characters: the cut may fall inside a double-byte character.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(Size()));
  std::memcpy(slot + 1, text.data(), length);
  slot[1 + length] = '\0';
  slot[0] = 0;
}

bool TStringField::IsNullIn(const TMemRecord& Record) const {
  if (Record.Data.size() <
      static_cast<std::size_t>(FOffset) + static_cast<std::size_t>(DataBytes())) {
    return true;
  }
  return Record.Data[static_cast<std::size_t>(FOffset)] != 0;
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
  if (Record.Values.size() <= static_cast<std::size_t>(FValueSlot)) {
    return TFieldValue::Null();
  }
  return Record.Values[static_cast<std::size_t>(FValueSlot)];
}

void TValueField::WriteTo(TMemRecord& Record, const TFieldValue& NewValue) const {
  if (Record.Values.size() <= static_cast<std::size_t>(FValueSlot)) {
    throw std::logic_error("record does not have the table's layout");
  }
  Record.Values[static_cast<std::size_t>(FValueSlot)] = NewValue;
}

bool TValueField::IsNullIn(const TMemRecord& Record) const {
  return ReadFrom(Record).IsNull();
}

platform::TextComparison TValueField::CompareValues(const TMemRecord& A,
                                                    const TMemRecord& B) const {
  // Only called for non-null values, so both records hold the slot.
  const TFieldValue& left = A.Values[static_cast<std::size_t>(FValueSlot)];
  const TFieldValue& right = B.Values[static_cast<std::size_t>(FValueSlot)];
  const auto* leftText = std::get_if<std::string>(&left.Storage());
  const auto* rightText = std::get_if<std::string>(&right.Storage());
  if (leftText != nullptr && rightText != nullptr) {
    return DataSet().Store().CompareText(*leftText, *rightText);
  }
  return Equality(left == right);
}

}  // namespace zandel
