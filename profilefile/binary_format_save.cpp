// The saving half of the binary layout.
#include <string>

#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/typed_values.h"
#include "profilefile/value_reader.h"
#include "profilefile/value_tags.h"
#include "profilefile/value_writer.h"
#include "profiles/mem_table.h"
#include "profiles/short_copy.h"

namespace zandel {

// ValueReader and ValueWriter are both complete types here, which destroying the owned reader and
// writer requires.
TCustomBinaryStreamFormat::TCustomBinaryStreamFormat() = default;
TCustomBinaryStreamFormat::~TCustomBinaryStreamFormat() = default;

void TCustomBinaryStreamFormat::SetBufferSize(int Value) {
  FBufferSize = Value < MinBufferSize ? MinBufferSize : Value;
}

// The base class goes first, as in BeginLoad. Signature and version must precede the lists: the
// loader checks the signature, then takes a List tag in the version's place to mean a file without
// a version number.
void TCustomBinaryStreamFormat::BeginSave() {
  TCustomStreamFormat::BeginSave();
  FWriter =
      std::make_unique<ValueWriter>(WorkStream(), static_cast<std::size_t>(FBufferSize), CodePage);
  FWriter->PutSignature();
  FWriter->PutInteger(FormatVersionCurrent);
}

// Both lists are written even when their options are off, because the loader enters them by
// position; an option that is off leaves an empty list. The order of the values must match
// ReadFieldDefinitions and ReadIndexDefinitions exactly.
void TCustomBinaryStreamFormat::SaveDefinitions() {
  ValueWriter& w = *FWriter;
  w.BeginList();
  if (sfDef.Contains(TsfDef::sfSaveDef)) {
    for (std::size_t i = 0; i < SaveMap.size(); ++i) {
      // SaveMap is indexed by the table's field number, and -1 leaves that field out.
      if (SaveMap[i] == -1) {
        continue;
      }
      const TField& field = Table().Field(static_cast<int>(i));
      w.PutString(field.FieldName());
      w.PutString(FieldTypeTable[static_cast<std::size_t>(field.DataType())].Name);
      w.PutInteger(field.Size());
      w.PutString(field.DisplayName());
      w.PutString(field.EditMask);
      // A width of zero or less counts as not set, so the file gets the field's default width.
      w.PutInteger(field.DisplayWidth > 0 ? field.DisplayWidth : field.DefaultWidth());
      w.PutFlag(field.Required);
      w.PutFlag(field.ReadOnly);
      w.PutString(sfFieldKind.Contains(TsfFieldKind::sfSaveFieldKind)
                      ? FieldKindNames[static_cast<std::size_t>(field.FieldKind)]
                      : FieldKindNames[0]);
      w.PutString(field.DefaultExpression);
    }
  }
  w.EndList();
  w.BeginList();
  if (sfIndexDef.Contains(TsfIndexDef::sfSaveIndexDef)) {
    for (const TIndexDef& def : Table().IndexDefs.Items()) {
      w.PutString(def.Name);
      w.PutString(def.Fields);
      // The name stands twice because the layout has a separate display name, and the loader keeps
      // this second one as the index name.
      w.PutString(def.Name);
      w.PutFlag(def.Descending);
      w.PutFlag(def.CaseInsensitive);
      w.PutFlag(def.NonMaintained);
      w.PutFlag(def.Unique);
    }
  }
  w.EndList();
}

void TCustomBinaryStreamFormat::SaveRecords() {
  ValueWriter& w = *FWriter;
  if (sfDataTypeHeader.Contains(TsfDataTypeHeader::sfSaveDataTypeHeader)) {
    // The count comes before the types, so it is worked out in a pass of its own. The types follow
    // the order of the values in a record, since DropValue looks them up by position. They are
    // stored as TFieldType ordinals, so renumbering that enum would change the meaning of existing
    // files.
    int count = 0;
    for (const int entry : SaveMap) {
      count += entry != -1 ? 1 : 0;
    }
    w.BeginList();
    w.PutInteger(count);
    for (std::size_t i = 0; i < SaveMap.size(); ++i) {
      if (SaveMap[i] != -1) {
        w.PutInteger(static_cast<int>(Table().Field(static_cast<int>(i)).DataType()));
      }
    }
    w.EndList();
  }

  SavedCount = 0;
  SavedCompletely = true;
  // The saved fields in order, the text fields known once for all records.
  FSaveTargets.clear();
  // Upper bound for one record on the fast path, with 0 meaning that path is off. Each text field
  // adds flag, tag and length byte plus its size: sizes 20 and 30 give 7 + 23 + 33 = 63. One field
  // that is not text, or is too long, sets it to 0, and later fields leave it there.
  FLongestTextRecord = 1 + 5 + 1;  // list start, status, list end
  for (std::size_t i = 0; i < SaveMap.size(); ++i) {
    if (SaveMap[i] != -1) {
      const TField& field = Table().Field(static_cast<int>(i));
      const auto* text = dynamic_cast<const TStringField*>(&field);
      FSaveTargets.push_back({&field, text});
      if (text == nullptr || text->Size() > ShortStringLimit) {
        FLongestTextRecord = 0;
      } else if (FLongestTextRecord != 0) {
        FLongestTextRecord += 3 + static_cast<std::size_t>(text->Size());
      }
    }
  }
  w.BeginList();
  TCustomMemTable& table = Table();
  // With this option records go out in row order; otherwise they go out in slot order, passing
  // over empty slots.
  if (sfUsingIndex.Contains(TsfUsingIndex::sfSaveUsingIndex)) {
    const int rows = table.RowCount();
    for (int p = 0; p < rows; ++p) {
      SaveRecord(table.RowRecord(p));
    }
  } else {
    const TMemTableCommon& store = table.Store();
    for (int id = 0; id < store.SlotCount(); ++id) {
      if (const TMemRecord* record = store.Slot(id); record != nullptr) {
        SaveRecord(*record);
      }
    }
  }
  table.ClearRecordOverride();
  w.EndList();
}

// A record of short text fields written straight into the writer's buffer,
// in the bytes the value by value path writes, while the buffer has room for
// the longest such record. Anything else (a text beyond ASCII, a status
// beyond one byte) is left to that path. Returns whether it wrote the record.
bool TCustomBinaryStreamFormat::WriteTextRecord(const TMemRecord& Record) {
  if (FLongestTextRecord == 0 || Record.UpdateStatus < -128 || Record.UpdateStatus > 127 ||
      Record.Originals) {
    return false;
  }
  std::uint8_t* const start = FWriter->Room(FLongestTextRecord);
  if (start == nullptr) {
    return false;
  }
  // A local pointer: byte stores through the writer's own could alias its count.
  std::uint8_t* out = start;
  *out++ = static_cast<std::uint8_t>(TValueTag::List);
  *out++ = static_cast<std::uint8_t>(TValueTag::Int8);
  *out++ = static_cast<std::uint8_t>(Record.UpdateStatus);
  for (const TLoadTarget& target : FSaveTargets) {
    // The records are the table's own, with every field in place.
    const TStringField& field = *target.Text;
    if (field.IsNullInStored(Record)) {
      *out++ = static_cast<std::uint8_t>(TValueTag::True);
      continue;
    }
    const std::string_view text = field.StoredText(Record);
    out[0] = static_cast<std::uint8_t>(TValueTag::False);
    out[1] = static_cast<std::uint8_t>(TValueTag::String);
    out[2] = static_cast<std::uint8_t>(text.size());
    // The room counts Size bytes for each text, and the field's place holds Size.
    if (!CopyAsciiText(out + 3, text.data(), text.size(), static_cast<std::size_t>(field.Size()))) {
      return false;  // nothing committed: the other path writes the record
    }
    out += 3 + text.size();
  }
  *out++ = static_cast<std::uint8_t>(TValueTag::ListEnd);
  FWriter->Commit(out);
  return true;
}

void TCustomBinaryStreamFormat::SaveRecord(const TMemRecord& Record) {
  if (!sfData.Contains(TsfData::sfSaveData) && Record.UpdateStatus == UsUnmodified) {
    return;
  }
  TCustomMemTable& table = Table();
  // Fields read the stored record in place, without moving the cursor.
  table.SetRecordOverride(const_cast<TMemRecord*>(&Record));
  if (WriteTextRecord(Record)) {
    ++SavedCount;
    return;
  }
  ValueWriter& w = *FWriter;
  w.BeginList();
  w.PutInteger(Record.UpdateStatus);
  for (const TLoadTarget& target : FSaveTargets) {
    const bool isNull = target.Field->IsNullIn(Record);
    w.PutFlag(isNull);
    if (isNull) {
      continue;
    }
    if (target.Text != nullptr) {
      // A text the code page could not hold goes back as the file held it.
      if (const std::string_view kept = Record.OriginalOf(target.Text->Index()); !kept.empty()) {
        w.PutUtf8String(kept);
      } else {
        w.PutString(target.Text->TextIn(Record));
      }
    } else {
      PutTypedValue(w, target.Field->DataType(), target.Field->ReadFrom(Record));
    }
  }
  w.EndList();
  ++SavedCount;
}

// Writes out what is still buffered and ends the base class's save even if that fails, passing the
// exception on. The override is cleared here too, for a save that stopped between records.
void TCustomBinaryStreamFormat::EndSave() {
  // Moving the writer into a local leaves FWriter empty however this method ends; it may already
  // be null if BeginSave failed before creating it.
  const std::unique_ptr<ValueWriter> writer = std::move(FWriter);
  Table().ClearRecordOverride();
  try {
    if (writer) {
      writer->WriteOut();
    }
  } catch (...) {
    TCustomStreamFormat::EndSave();
    throw;
  }
  TCustomStreamFormat::EndSave();
}

}  // namespace zandel
