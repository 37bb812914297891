// Opening and closing, field lookup, the cursor and the find.
#include "profiles/mem_table.h"

#include <mutex>
#include <utility>

#include "platform/collation.h"
#include "profiles/errors.h"

namespace zandel {

namespace {

constexpr int ScanAhead = 8;

inline void PrefetchForRead(const void* Address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(Address, 0);
#else
  (void)Address;
#endif
}

}  // namespace

TCustomMemTable::TCustomMemTable(std::string Name) : FName(std::move(Name)) {
  FRowOrder = &FIndexes.Add(std::string(RowOrderIndexName));
}

TCustomMemTable::~TCustomMemTable() = default;

TField* TCustomMemTable::FindField(std::string_view FieldName) const {
  for (const auto& field : FFields) {
    // A comparison that cannot be made counts as no match.
    if (platform::CompareLocaleTextIgnoreCase(field->FieldName(), FieldName) ==
        platform::TextComparison::Equal) {
      return field.get();
    }
  }
  return nullptr;
}

TField& TCustomMemTable::FieldByName(std::string_view FieldName) const {
  TField* field = FindField(FieldName);
  if (field == nullptr) {
    FieldNotFoundError(FieldName, FName);
  }
  return *field;
}

TField& TCustomMemTable::CreateField(std::string FieldName, TFieldType DataType, int Size,
                                     bool Required) {
  if (IsActive()) {
    DatabaseError(SDataSetOpen, FName);
  }
  std::unique_ptr<TField> field;
  if (DataType == TFieldType::ftString) {
    field = std::make_unique<TStringField>(*this, std::move(FieldName), Size);
  } else {
    field = std::make_unique<TValueField>(*this, std::move(FieldName), DataType, Size);
  }
  field->Required = Required;
  field->FIndex = FieldCount();
  return *FFields.emplace_back(std::move(field));
}

void TCustomMemTable::DestroyFields() {
  if (IsActive()) {
    DatabaseError(SDataSetOpen, FName);
  }
  FFields.clear();
  FDefaultFields = false;
}

void TCustomMemTable::CheckActive() const {
  if (!IsActive()) {
    DatabaseError(SDataSetClosed, FName);
  }
}

void TCustomMemTable::OpenTable() {
  if (IsActive()) {
    return;
  }
  if (FFields.empty()) {
    if (FieldDefs.Empty()) {
      throw EMemTableError(std::string(SNoFields));
    }
    for (const TFieldDef& def : FieldDefs.Items()) {
      CreateField(def.Name, def.DataType, def.Size, def.Required);
    }
    FDefaultFields = true;
  } else {
    FieldDefs.Clear();
    for (const auto& field : FFields) {
      FieldDefs.Add(field->FieldName(), field->DataType(), field->Size(), field->Required);
    }
  }
  LayOutRecords();
  RowOrder().Clear();
  FState = TDataSetState::dsBrowse;
  FModified = false;
  FCursor = -1;
  Refetch();
}

void TCustomMemTable::LayOutRecords() {
  TRecordLayout layout;
  for (const auto& field : FFields) {
    if (field->UsesValueSlot()) {
      field->FValueSlot = layout.ValueCount++;
    } else {
      field->FOffset = layout.DataSize;
      layout.NullFlagOffsets.push_back(layout.DataSize);
      layout.DataSize += field->DataBytes();
    }
  }
  std::lock_guard lock(FStore);
  FStore.SetLayout(std::move(layout));
  FStore.BlankRecord(FBuffer);
  FStore.BlankRecord(FSaved);
}

void TCustomMemTable::ShutTable() {
  if (!IsActive()) {
    return;
  }
  ClearRecords();
  FOverride = nullptr;
  FState = TDataSetState::dsInactive;
  if (FDefaultFields) {
    DestroyFields();
  }
  FBuffer = TMemRecord();
  FSaved = TMemRecord();
}

void TCustomMemTable::ClearRecords() {
  if (IsActive()) {
    EndPendingEdit();
  }
  std::lock_guard lock(FStore);
  RowOrder().Clear();
  FStore.Clear();
  ClearCurrent();
}

void TCustomMemTable::EndPendingEdit() {
  CheckActive();
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) {
    if (FModified) {
      CommitEdit();
    } else {
      FState = TDataSetState::dsBrowse;
    }
  }
}

void TCustomMemTable::Refetch() {
  const int count = RowCount();
  if (count == 0) {
    ClearCurrent();
    return;
  }
  if (FCursor < 0) {
    FCursor = 0;
  } else if (FCursor >= count) {
    FCursor = count - 1;
  }
  FetchCurrent(FCursor);
}

void TCustomMemTable::FetchCurrent(int Position) {
  std::lock_guard lock(FStore);
  const TMemRecord& source = *RowOrder().At(Position);
  // Same layout on both sides, so the copies reuse the buffer's storage.
  FBuffer.Data = source.Data;
  FBuffer.Values = source.Values;
  FBuffer.RecordID = source.RecordID;
  FBuffer.UniqueID = source.UniqueID;
  FBuffer.UpdateStatus = source.UpdateStatus;
  FBuffer.RowPosition = Position;
  FCursor = Position;
  FHasCurrent = true;
  FAtEnd = false;
}

void TCustomMemTable::ClearCurrent() {
  FStore.BlankRecord(FBuffer);
  FCursor = -1;
  FHasCurrent = false;
  FAtEnd = true;
}

void TCustomMemTable::MoveFirst() {
  EndPendingEdit();
  FCursor = -1;
  Refetch();
}

void TCustomMemTable::MoveNext() {
  EndPendingEdit();
  if (FAtEnd) {
    return;
  }
  if (FCursor + 1 < RowCount()) {
    FetchCurrent(FCursor + 1);
  } else {
    // The last record stays current, so an add that follows keeps it current too.
    FAtEnd = true;
  }
}

bool TCustomMemTable::FindByValue(std::string_view FieldName, const TFieldValue& Value) {
  EndPendingEdit();
  const TField& field = FieldByName(FieldName);
  std::lock_guard lock(FStore);
  // The key is cut like a stored value, so a long name still finds its record.
  TMemRecord& key = FSaved;
  FStore.BlankRecord(key);
  field.WriteTo(key, Value);
  const bool keyNull = field.IsNullIn(key);

  // Never an index: the earliest equal record in row order wins.
  const int count = RowCount();
  const TMemIndex& rows = RowOrder();
  for (int position = 0; position < count; ++position) {
    // Records lie apart on the heap. Asking for the ones ahead (the record,
    // then its text slots) keeps a long scan from waiting on memory at every
    // record, so a record costs as much in a large table as in a small one.
    if (position + 2 * ScanAhead < count) {
      PrefetchForRead(rows.At(position + 2 * ScanAhead));
    }
    if (position + ScanAhead < count) {
      PrefetchForRead(rows.At(position + ScanAhead)->Data.data());
    }
    const TMemRecord& record = *rows.At(position);
    const bool recordNull = field.IsNullIn(record);
    if (keyNull || recordNull) {
      if (keyNull && recordNull) {
        FetchCurrent(position);
        return true;
      }
      continue;
    }
    switch (field.CompareValues(record, key)) {
      case platform::TextComparison::Equal:
        FetchCurrent(position);
        return true;
      case platform::TextComparison::NotEqual:
        break;
      case platform::TextComparison::Failed:
        throw EMemTableInvalidLocale(std::string(SInvalidLocale));
    }
  }
  return false;
}

int TCustomMemTable::RowCount() const {
  return RowOrder().Count();
}

TMemRecord& TCustomMemTable::RowRecord(int Position) const {
  if (Position < 0 || Position >= RowCount()) {
    ListIndexError(Position);
  }
  return *RowOrder().At(Position);
}

}  // namespace zandel
