// Editing, adding and deleting records, and the profile file's load path.
#include <mutex>
#include <utility>

#include "profiles/errors.h"
#include "profiles/mem_table.h"
#include "profiles/prefetch.h"

namespace zandel {

TMemRecord& TCustomMemTable::ActiveRecord() const {
  return FOverride != nullptr ? *FOverride : *FBuffer;
}

void TCustomMemTable::NoteFieldWrite(const TMemRecord& Target) {
  if (&Target == FBuffer.get()) {
    FModified = true;
  } else if (Target.RecordID >= 0) {
    // The override is a stored record, whose place in the row order the
    // table does not know (a record being loaded is not stored yet).
    FFindKeys.MarkStale();
  }
}

void TCustomMemTable::CheckEditing(std::string_view Text) const {
  if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert) {
    DatabaseError(Text, FName);
  }
}

void TCustomMemTable::StartEdit() {
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) {
    return;
  }
  EndPendingEdit();
  if (!FHasCurrent) {
    DatabaseError(SDataSetEmpty, FName);
  }
  FState = TDataSetState::dsEdit;
  FModified = false;
}

TFieldValue TCustomMemTable::ReadFieldValue(std::string_view FieldName) const {
  return FieldByName(FieldName).Value();
}

std::string_view TCustomMemTable::ReadFieldText(std::string_view FieldName) const {
  const TField& field = FieldByName(FieldName);
  if (field.DataType() != TFieldType::ftString) {
    FConverted = field.Value().AsString();
    return FConverted;
  }
  // Every field of that type is a text field (CreateField).
  const auto& text = static_cast<const TStringField&>(field);
  std::lock_guard lock(FStore);
  const TMemRecord& record = ActiveRecord();
  if (text.IsNullIn(record)) {
    VariantTypeCastError("Null", "String");
  }
  return text.TextIn(record);
}

void TCustomMemTable::WriteFieldValue(std::string_view FieldName, const TFieldValue& Value) {
  CheckEditing(SNotEditing);
  FieldByName(FieldName).SetValue(Value);
}

void TCustomMemTable::WriteFieldValue(std::string_view FieldName, const TFieldValue& Value,
                                      std::string_view Original) {
  CheckEditing(SNotEditing);
  TField& field = FieldByName(FieldName);
  field.SetValue(Value);
  std::lock_guard lock(FStore);
  ActiveRecord().SetOriginal(field.Index(), Original);
}

std::string_view TCustomMemTable::ReadFieldOriginal(std::string_view FieldName) const {
  const TField& field = FieldByName(FieldName);
  std::lock_guard lock(FStore);
  return ActiveRecord().OriginalOf(field.Index());
}

void TCustomMemTable::PostRecord() {
  CheckEditing(SNotEditingOrInserting);
  CommitEdit();
}

void TCustomMemTable::CommitEdit() {
  if (FState == TDataSetState::dsInsert) {
    StoreInsertBuffer();
  } else {
    std::lock_guard lock(FStore);
    if (FModified) {
      FBuffer->UpdateStatus = UsModified;
    }
    // Same layout on both sides: bytes are copied into place. The record keeps
    // its place in the row order.
    TMemRecord& stored = *RowOrder().At(FCursor);
    TRecordPool::CopyContent(stored, *FBuffer);
    FStore.NoteOriginals(stored);
    stored.UpdateStatus = FBuffer->UpdateStatus;
    FFindKeys.Changed(FCursor, stored);
  }
  FState = TDataSetState::dsBrowse;
  FModified = false;
  Refetch();
}

void TCustomMemTable::StoreInsertBuffer() {
  std::lock_guard lock(FStore);
  TRecordPtr record = FStore.NewRecord();
  TRecordPool::CopyContent(*record, *FBuffer);
  record->UpdateStatus = UsUnmodified;
  TMemRecord* stored = record.get();
  FStore.StoreRecord(std::move(record));
  RowOrder().Append(stored);
  FFindKeys.Appended(*stored);
  DropLoadedRows();
}

void TCustomMemTable::AddRecordValues(const std::vector<TFieldValue>& Values) {
  EndPendingEdit();
  std::lock_guard lock(FStore);
  // The current record is set aside, not refetched, so a failed add leaves the
  // cursor exactly as it was.
  std::swap(FBuffer, FSaved);
  FStore.BlankRecord(*FBuffer);
  FState = TDataSetState::dsInsert;
  try {
    for (std::size_t i = 0; i < Values.size(); ++i) {
      if (i >= FFields.size()) {
        ListIndexError(static_cast<int>(i));
      }
      FFields[i]->WriteTo(*FBuffer, Values[i]);
    }
    StoreInsertBuffer();
  } catch (...) {
    std::swap(FBuffer, FSaved);
    FState = TDataSetState::dsBrowse;
    FModified = false;
    throw;
  }
  FState = TDataSetState::dsBrowse;
  FModified = false;
  Refetch();
}

void TCustomMemTable::DeleteCurrent() {
  CheckActive();
  std::lock_guard lock(FStore);
  int position = -1;
  if (FHasCurrent) {
    // The record stands where it was fetched from unless the row order changed
    // since (a rebuild); only then is it looked up by a scan.
    const int fetched = FBufferRow;
    if (fetched >= 0 && fetched < RowCount() &&
        RowOrder().At(fetched)->RecordID == FBuffer->RecordID) {
      position = fetched;
    } else {
      position = RowOrder().IndexOfRecordID(FBuffer->RecordID);
    }
  }
  if (RowCount() == 0 || position < 0) {
    DatabaseError(SDataSetEmpty, FName);
  }
  // A pending edit of the deleted record has nothing left to go to.
  FState = TDataSetState::dsBrowse;
  FModified = false;
  FCursor = position;
  RowOrder().Delete(position);
  FFindKeys.Deleted(position);
  DropLoadedRows();
  FStore.RemoveRecord(FBuffer->RecordID);
  Refetch();
}

void TCustomMemTable::KeepFindKeys(std::string FieldName) {
  FKeptKeys.push_back(std::move(FieldName));
}

void TCustomMemTable::BeginLoadState() {
  CheckActive();
  FState = TDataSetState::dsInsert;
  FModified = false;
  // Walking a million loaded records again to place them takes longer than
  // the load's own reading of them: a load into an empty table places each
  // as it is taken, as long as none is deleted.
  FRowsLoadedInOrder = FStore.SlotCount() == 0 && RowOrder().Count() == 0;
  FLoadedRows.clear();
  for (const std::string& name : FKeptKeys) {
    if (const auto* text = dynamic_cast<const TStringField*>(FindField(name)); text != nullptr) {
      FFindKeys.BeginLoad(*text);
    }
  }
}

void TCustomMemTable::EndLoadState() {
  if (IsActive()) {
    FState = TDataSetState::dsBrowse;
    FModified = false;
  }
}

void TCustomMemTable::ReserveLoad(int Records) {
  FStore.Reserve(Records);
  if (FRowsLoadedInOrder) {
    FLoadedRows.reserve(static_cast<std::size_t>(Records));
  }
  FFindKeys.ReserveLoad(Records);
}

TMemRecord& TCustomMemTable::AppendLoadedRecord(TRecordPtr Record) {
  TMemRecord& stored = FStore.AppendLoadedRecord(std::move(Record));
  FFindKeys.Loaded(stored);
  if (FRowsLoadedInOrder) {
    FRowsLoadedInOrder = stored.UpdateStatus != UsDeleted &&
                         static_cast<std::size_t>(stored.RecordID) == FLoadedRows.size();
    if (FRowsLoadedInOrder) {
      FLoadedRows.push_back(&stored);
    } else {
      DropLoadedRows();
    }
  }
  return stored;
}

void TCustomMemTable::RebuildRowOrder() {
  std::lock_guard lock(FStore);
  TMemIndex& rowOrder = RowOrder();
  std::vector<TMemRecord*> loaded = std::move(FLoadedRows);
  FLoadedRows = {};
  if (std::exchange(FRowsLoadedInOrder, false) &&
      loaded.size() == static_cast<std::size_t>(FStore.SlotCount()) &&
      FFindKeys.TakeLoaded(FStore.SlotCount())) {
    rowOrder.Take(std::move(loaded));
    if (FCursor >= rowOrder.Count()) {
      FCursor = rowOrder.Count() - 1;
    }
    return;
  }
  rowOrder.Clear();
  rowOrder.Reserve(FStore.SlotCount());
  const int slots = FStore.SlotCount();
  FFindKeys.BeginRows(slots);
  for (int id = 0; id < slots; ++id) {
    constexpr int Ahead = 128;
    if (id + Ahead < slots) {
      if (const TMemRecord* next = FStore.Slot(id + Ahead); next != nullptr) {
        PrefetchForRead(&next->UpdateStatus);
      }
    }
    TMemRecord* record = FStore.Slot(id);
    if (record != nullptr && record->UpdateStatus != UsDeleted) {
      rowOrder.Append(record);
      FFindKeys.Row(*record);
    }
  }
  FFindKeys.EndRows();
  if (FCursor >= rowOrder.Count()) {
    FCursor = rowOrder.Count() - 1;
  }
}

}  // namespace zandel
