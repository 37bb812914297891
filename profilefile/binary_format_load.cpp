// The loading half of the binary layout, for every older version of it.
#include <optional>
#include <string>

#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/stream_errors.h"
#include "profilefile/typed_values.h"
#include "profilefile/value_reader.h"
#include "profilefile/value_tags.h"
#include "profiles/errors.h"
#include "profiles/mem_table.h"

namespace zandel {

namespace {

// What a file may make us hold in memory: a fixed allowance and a small
// multiple of its size. A damaged definition (a text field of two gigabytes)
// or a flood of tiny records then fails as a read error instead of
// exhausting memory.
constexpr std::int64_t AllocationAllowance = std::int64_t{1} << 20;
constexpr std::int64_t AllocationFactor = 64;

std::optional<TFieldType> FieldTypeByName(std::string_view Name) {
  for (std::size_t i = 0; i < FieldTypeTable.size(); ++i) {
    if (FieldTypeTable[i].Name == Name) {
      return static_cast<TFieldType>(i);
    }
  }
  return std::nullopt;
}

TFieldKind FieldKindByName(std::string_view Name) {
  for (std::size_t i = 0; i < FieldKindNames.size(); ++i) {
    if (FieldKindNames[i] == Name) {
      return static_cast<TFieldKind>(i);
    }
  }
  return TFieldKind::fkData;
}

}  // namespace

void TCustomBinaryStreamFormat::CheckAllocation(std::int64_t Bytes) const {
  if (Bytes > AllocationAllowance + AllocationFactor * FStreamSize) {
    RaiseStreamReadError();
  }
}

void TCustomBinaryStreamFormat::BeginLoad() {
  TCustomStreamFormat::BeginLoad();
  FStreamSize = WorkStream().Size();
  FDataTypes.clear();
  FIndexDefsRead = false;
  LoadedCount = 0;
  FReader =
      std::make_unique<ValueReader>(WorkStream(), static_cast<std::size_t>(FBufferSize), CodePage);
  FReader->CheckSignature();
  FFormatVersion = FReader->PeekTag() == static_cast<std::uint8_t>(TValueTag::List)
                       ? FormatVersionNoInteger
                       : FReader->GetInteger();
}

void TCustomBinaryStreamFormat::LoadDefinitions() {
  bool seen = false;
  const auto finish = [&] {
    if (seen) {
      // Lays out the records for the new fields; with no field completed it
      // fails and the table stays closed.
      Table().OpenTable();
    }
    if (!(sfDef.Contains(TsfDef::sfLoadDef) && sfIndexDef.Contains(TsfIndexDef::sfLoadIndexDef))) {
      FIndexDefsRead = false;
    }
  };
  try {
    ReadFieldDefinitions(seen);
    if (FFormatVersion >= FormatVersionIndexDefs) {
      ReadIndexDefinitions();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TCustomBinaryStreamFormat::ReadFieldDefinitions(bool& Seen) {
  ValueReader& r = *FReader;
  TCustomMemTable& table = Table();
  const bool loadDef = sfDef.Contains(TsfDef::sfLoadDef);
  std::int64_t recordBytes = 0;
  r.EnterList();
  while (!r.AtListEnd()) {
    if (!Seen) {
      if (loadDef) {
        table.ShutTable();
        table.FieldDefs.Clear();
        table.DestroyFields();
      }
      Seen = true;
    }
    std::string name = r.GetString();
    const std::string typeName = r.GetString();
    const std::int32_t size = r.GetInteger();
    std::string displayName = r.GetString();
    std::string editMask = r.GetString();
    const std::int32_t displayWidth = r.GetInteger();
    const bool required = r.GetFlag();
    const bool readOnly = r.GetFlag();
    const std::string kindName =
        FFormatVersion >= FormatVersionKindNames ? r.GetString() : std::string(FieldKindNames[0]);
    std::string defaultExpression =
        FFormatVersion >= FormatVersionDefaultExpr ? r.GetString() : std::string();

    const auto type = FieldTypeByName(typeName);
    if (!type || !FieldTypeTable[static_cast<std::size_t>(*type)].Loadable) {
      throw EMemTableError("Unknown field type (" + typeName + ")");
    }
    if (!loadDef) {
      continue;
    }
    if (*type == TFieldType::ftString) {
      // A text field has a fixed place of Size + 1 bytes in every record.
      if (size < 0) {
        RaiseInvalidPropertyValue();
      }
      recordBytes += std::int64_t{size} + 2;
      CheckAllocation(recordBytes);
    }
    table.FieldDefs.Add(name, *type, size, required);
    TField& field = table.CreateField(std::move(name), *type, size, required);
    field.FieldKind = FieldKindByName(kindName);
    field.DisplayLabel = std::move(displayName);
    field.EditMask = std::move(editMask);
    field.ReadOnly = readOnly;
    field.DisplayWidth = displayWidth;
    field.DefaultExpression = std::move(defaultExpression);
  }
  r.LeaveList();
}

void TCustomBinaryStreamFormat::ReadIndexDefinitions() {
  ValueReader& r = *FReader;
  const bool apply =
      sfDef.Contains(TsfDef::sfLoadDef) && sfIndexDef.Contains(TsfIndexDef::sfLoadIndexDef);
  bool first = true;
  r.EnterList();
  while (!r.AtListEnd()) {
    if (first && apply) {
      Table().IndexDefs.Clear();
      FIndexDefsRead = true;
    }
    first = false;
    TIndexDef def;
    def.Name = r.GetString();
    def.Fields = r.GetString();
    std::string displayName = r.GetString();
    def.Descending = r.GetFlag();
    def.CaseInsensitive = r.GetFlag();
    def.NonMaintained = r.GetFlag();
    def.Unique = r.GetFlag();
    if (apply) {
      def.Name = std::move(displayName);
      Table().IndexDefs.Add(std::move(def));
    }
  }
  r.LeaveList();
}

void TCustomBinaryStreamFormat::LoadRecords() {
  ValueReader& r = *FReader;
  TCustomMemTable& table = Table();
  table.BeginLoadState();
  try {
    const TRecordLayout& layout = table.Store().Layout();
    const std::int64_t recordBytes = static_cast<std::int64_t>(sizeof(TMemRecord)) +
                                     layout.DataSize +
                                     static_cast<std::int64_t>(layout.ValueCount) *
                                         static_cast<std::int64_t>(sizeof(TFieldValue));
    if (layout.DataSize != 0) {
      // Grown once: the records the file can hold at this size, and 2 per cent more.
      const std::int64_t n = FStreamSize / layout.DataSize;
      table.Store().Reserve(static_cast<int>(table.Store().SlotCount() + n + n / 50));
    }

    if (sfDataTypeHeader.Contains(TsfDataTypeHeader::sfLoadDataTypeHeader)) {
      r.EnterList();
      const std::int32_t count = r.GetInteger();
      for (std::int32_t i = 0; i < count; ++i) {
        FDataTypes.push_back(r.GetInteger());
      }
      r.LeaveList();
    }

    LoadedCount = 0;
    LoadedCompletely = true;
    const bool recordLists = FFormatVersion >= FormatVersionRecordLists;
    r.EnterList();
    while (!r.AtListEnd()) {
      CheckAllocation((std::int64_t{LoadedCount} + 1) * recordBytes);
      TRecordPtr record = table.Store().NewRecord();
      table.SetRecordOverride(record.get());
      if (recordLists) {
        r.EnterList();
      }
      ReadVersion(record.get());
      if (recordLists) {
        // Earlier versions of the record: this table keeps none, so they are read and dropped.
        while (!r.AtListEnd()) {
          ReadVersion(nullptr);
        }
        r.LeaveList();
      }
      table.ClearRecordOverride();
      table.AppendLoadedRecord(std::move(record));
      ++LoadedCount;
    }
    r.LeaveList();
  } catch (...) {
    table.ClearRecordOverride();
    table.EndLoadState();
    throw;
  }
  table.EndLoadState();
}

void TCustomBinaryStreamFormat::ReadVersion(TMemRecord* Target) {
  ValueReader& r = *FReader;
  const TCustomMemTable& table = Table();
  if (FFormatVersion >= FormatVersionRecordLists) {
    const std::int32_t status = r.GetInteger();
    if (Target != nullptr) {
      Target->UpdateStatus = status;
    }
  }
  const bool nullFlags = FFormatVersion >= FormatVersionNullFlags;
  for (std::size_t i = 0; i < LoadMap.size(); ++i) {
    const int entry = LoadMap[i];
    if (entry < 0) {
      DropValue(i);
      continue;
    }
    const TField& field = table.Field(entry);
    const bool isNull = nullFlags && r.GetFlag();
    TFieldValue value = isNull ? TFieldValue::Null() : GetTypedValue(r, field.DataType());
    if (Target != nullptr) {
      field.WriteTo(*Target, value);
    }
  }
}

void TCustomBinaryStreamFormat::DropValue(std::size_t Position) {
  ValueReader& r = *FReader;
  if (FFormatVersion >= FormatVersionNullFlags && r.GetFlag()) {
    return;
  }
  if (FDataTypes.empty()) {
    // Nothing says what type stands here; the value is stepped over by its tag.
    r.SkipValue();
    return;
  }
  const int ordinal = Position < FDataTypes.size() ? FDataTypes[Position] : 0;
  if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= FieldTypeTable.size()) {
    r.SkipValue();
    return;
  }
  GetTypedValue(r, static_cast<TFieldType>(ordinal));
}

void TCustomBinaryStreamFormat::EndLoad() {
  // The reader gives back what it read ahead, so the stream stands just
  // after the last value read.
  FReader.reset();
  TCustomStreamFormat::EndLoad();
}

}  // namespace zandel
