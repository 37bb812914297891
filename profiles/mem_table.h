#pragma once
// The in-memory table: field definitions, fields addressed by name, records in
// a row order, one cursor with a current record, find, edit, add and delete.
// It owns its record store, its index collection and its fields. One thread
// uses it; the store's re-entrant lock guards the slot list and field access.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profiles/field_defs.h"
#include "profiles/field_value.h"
#include "profiles/fields.h"
#include "profiles/find_keys.h"
#include "profiles/index_defs.h"
#include "profiles/mem_indexes.h"
#include "profiles/mem_record.h"
#include "profiles/mem_table_common.h"

namespace zandel {

class TCustomMemTable {
 public:
  explicit TCustomMemTable(std::string Name = {});
  TCustomMemTable(const TCustomMemTable&) = delete;
  TCustomMemTable& operator=(const TCustomMemTable&) = delete;
  virtual ~TCustomMemTable();

  // The component name that prefixes the data-set layer's errors.
  const std::string& Name() const { return FName; }

  // --- Definitions and fields
  TFieldDefs FieldDefs;  // change only while inactive
  TIndexDefs IndexDefs;  // saved and loaded by the profile file; none on the profile table
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField& Field(int Index) const { return *FFields[static_cast<std::size_t>(Index)]; }
  // First field whose name matches with case ignored; nullptr when none.
  TField* FindField(std::string_view FieldName) const;
  // As FindField; raises "Field '...' not found" when none.
  TField& FieldByName(std::string_view FieldName) const;
  // Creates a field of the type's class while inactive; the table keeps it
  // through ShutTable until DestroyFields.
  TField& CreateField(std::string FieldName, TFieldType DataType, int Size, bool Required = false);
  void DestroyFields();

  // --- Open and close
  bool IsActive() const { return FState != TDataSetState::dsInactive; }
  TDataSetState State() const { return FState; }
  void OpenTable();
  void ShutTable();
  void ClearRecords();
  // Raises the closed-dataset error when inactive.
  void CheckActive() const;

  // --- Cursor
  bool AtEnd() const { return FAtEnd; }
  void MoveFirst();
  void MoveNext();
  // What reading FieldName's text and moving on until AtEnd would hand over,
  // row by row, with the same errors and the cursor left as that walk leaves
  // it; a stored text is read where it is, not copied into the record buffer
  // first. Take must leave the table alone; its view lasts for the call.
  void ReadTextsToEnd(std::string_view FieldName,
                      const std::function<void(std::string_view)>& Take);
  bool FindByValue(std::string_view FieldName, const TFieldValue& Value);
  // FindByValue for a text as it really is: with an Original, the first
  // record whose field keeps that same original; without one, the first
  // whose field keeps none and whose text FindByValue would match. Two texts
  // the code page could not hold then never meet through what it made of
  // them.
  bool FindByText(std::string_view FieldName, std::string_view Ansi, std::string_view Original);
  // Makes the record at Position in the row order current (0 <= Position <
  // RowCount()), for a caller that found it by other means.
  void MoveTo(int Position);
  // Position of the cursor in the row order: -1 before the first record.
  int CursorPosition() const { return FCursor; }
  // The working copy of the current record (blank when there is none).
  const TMemRecord& RecordBuffer() const { return *FBuffer; }
  // The row position of the stored record the buffer was copied from; -1
  // when there is no current record.
  int RecordBufferRow() const { return FBufferRow; }

  // --- Editing
  void StartEdit();
  TFieldValue ReadFieldValue(std::string_view FieldName) const;
  // ReadFieldValue(FieldName).AsString(), as a view that stays valid until
  // the record or the field is next written or another record becomes
  // current: a text field's text in place, without a copy.
  std::string_view ReadFieldText(std::string_view FieldName) const;
  void WriteFieldValue(std::string_view FieldName, const TFieldValue& Value);
  // The same, and the field keeps Original (UTF-8) as the text a save writes
  // for it (TTextOriginals); an empty Original keeps none.
  void WriteFieldValue(std::string_view FieldName, const TFieldValue& Value,
                       std::string_view Original);
  // The text the field keeps for a save, UTF-8; empty when it keeps none.
  // Valid until the record or the field is next written or another record
  // becomes current.
  std::string_view ReadFieldOriginal(std::string_view FieldName) const;
  void PostRecord();
  void AddRecordValues(const std::vector<TFieldValue>& Values);
  void DeleteCurrent();

  // --- Record store, row order and the profile file's access
  TMemTableCommon& Store() { return FStore; }
  const TMemTableCommon& Store() const { return FStore; }
  TMemIndexes& Indexes() { return FIndexes; }
  int RowCount() const;
  TMemRecord& RowRecord(int Position) const;
  // Field reads and writes go to this record instead of the record buffer
  // until it is cleared; the record must outlive that time.
  void SetRecordOverride(TMemRecord* Record) { FOverride = Record; }
  void ClearRecordOverride() { FOverride = nullptr; }
  TMemRecord* RecordOverride() const { return FOverride; }
  // The text field FieldName, when there is one at a load, has its find keys
  // made by the load itself, record by record, so that the first find after
  // it hashes no text. Kept through a change of the fields.
  void KeepFindKeys(std::string FieldName);
  // The insert state of a load, entered from browse and left back to browse.
  void BeginLoadState();
  void EndLoadState();
  // Room for Records records in all, made once, in the store and in what the
  // load keeps beside it.
  void ReserveLoad(int Records);
  // Takes a record filled through the override; not placed in the row order.
  TMemRecord& AppendLoadedRecord(TRecordPtr Record);
  // Every stored record in record ID order, except deleted ones.
  void RebuildRowOrder();

  // The fixed configuration: no sorting, filter, versioning, finds by index
  // or repositioning after an add.
  static constexpr bool EnableVersioning = false;
  static constexpr bool AutoAddIndexes = false;
  static constexpr bool AutoReposition = false;
  int LocaleID() const { return FStore.LocaleID(); }
  int SubLanguageID() const { return FStore.SubLanguageID(); }
  int LanguageID() const { return FStore.LanguageID(); }
  int SortID() const { return FStore.SortID(); }

 private:
  friend class TField;

  TMemIndex& RowOrder() const { return *FRowOrder; }
  // The record field access reads and writes: the override, else the buffer.
  TMemRecord& ActiveRecord() const;
  void NoteFieldWrite(const TMemRecord& Target);
  void CheckEditing(std::string_view Text) const;
  void EndPendingEdit();
  void CommitEdit();
  void StoreInsertBuffer();
  void Refetch();
  void FetchCurrent(int Position);
  void ClearCurrent();
  void LayOutRecords();
  // Position of the first record in row order that IsMatch accepts, or -1.
  template <class Matches>
  int ScanRows(const TField& Field, const Matches& IsMatch);
  // The same for a text key under the platform's comparison, by the find keys.
  int ScanTextKeys(const TStringField& Field, std::string_view Key);
  void RemakeWorkingRecords(TRecordLayout Layout);
  void ForgetLookups() { FLookups.clear(); }
  // The rows changed otherwise than by a load: RebuildRowOrder walks the store.
  void DropLoadedRows() {
    FRowsLoadedInOrder = false;
    std::vector<TMemRecord*>().swap(FLoadedRows);
  }

  std::string FName;
  TMemTableCommon FStore;
  TMemIndexes FIndexes;
  TMemIndex* FRowOrder = nullptr;
  std::vector<std::unique_ptr<TField>> FFields;
  TFindKeys FFindKeys;                 // of the fields searched, kept in step with the row order
  std::vector<std::string> FKeptKeys;  // KeepFindKeys
  // The rows of a load into an empty table, in record ID order while no
  // record it stored is deleted: the row order RebuildRowOrder makes.
  std::vector<TMemRecord*> FLoadedRows;
  bool FRowsLoadedInOrder = false;
  bool FDefaultFields = false;  // fields made by OpenTable, released at close
  // Names asked for before, byte for byte, with the field each matched: the
  // same bytes always match the same field, so the locale comparison runs
  // once per name and not once per record read.
  mutable std::vector<std::pair<std::string, TField*>> FLookups;

  TDataSetState FState = TDataSetState::dsInactive;
  int FCursor = -1;
  bool FAtEnd = true;
  bool FHasCurrent = false;
  bool FModified = false;  // the buffer was written since the edit began
  TRecordPtr FBuffer;
  int FBufferRow = -1;
  TRecordPtr FSaved;  // the buffer set aside while an add prepares its own; the find's key
  TMemRecord* FOverride = nullptr;
  mutable std::string FConverted;  // ReadFieldText of a field of another type
};

// The component class on the main window.
class TMemTable final : public TCustomMemTable {
 public:
  using TCustomMemTable::TCustomMemTable;
};

}  // namespace zandel
