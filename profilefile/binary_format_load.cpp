// The loading half of the binary layout, for every older version of it.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <variant>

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
// multiple of the bytes read from it so far, whatever its definitions and
// records declare and whatever size it claims (a file padded with a sparse
// hole of a gigabyte buys nothing with bytes that are never read). A
// damaged definition (a text field of two gigabytes) or a flood of tiny
// records then fails as a read error instead of exhausting memory. What is
// held stays below 6 times the file and 48 MiB, so that with what a load
// needs besides (the reader's buffer, one value being converted) the whole
// load stays below 8 times the file and 64 MiB. A file the system writes
// takes less than 2 times its size.
constexpr std::int64_t AllocationAllowance = std::int64_t{48} << 20;
constexpr std::int64_t AllocationFactor = 6;

// What the list of slots and the row order take per record, with room for
// either list to grow to twice its length.
constexpr std::int64_t ListBytesPerRecord = 4 * static_cast<std::int64_t>(sizeof(void*));

// Heap bytes a value holds beyond its own object (texts past the small
// buffer), with the allocator's own overhead.
std::int64_t HeldBytesOf(const TFieldValue& Value) {
  constexpr std::int64_t Overhead = 16;
  if (const auto* text = std::get_if<std::string>(&Value.Storage())) {
    return text->capacity() > 15 ? static_cast<std::int64_t>(text->capacity()) + Overhead : 0;
  }
  if (const auto* wide = std::get_if<std::u16string>(&Value.Storage())) {
    return wide->capacity() > 7 ? 2 * static_cast<std::int64_t>(wide->capacity()) + Overhead : 0;
  }
  return 0;
}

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

std::int64_t TCustomBinaryStreamFormat::AllocationLimit() const {
  return AllocationAllowance + AllocationFactor * (FReader ? FReader->BytesRead() : 0);
}

void TCustomBinaryStreamFormat::Hold(std::int64_t Bytes) {
  FHeldBytes += Bytes;
  if (FHeldBytes > AllocationLimit()) {
    RaiseStreamReadError();
  }
}

void TCustomBinaryStreamFormat::BeginLoad() {
  TCustomStreamFormat::BeginLoad();
  FStreamSize = WorkStream().Size();
  FHeldBytes = 0;
  FRecordBytes = 0;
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
    // The field itself, and its place in every record to come (a text field
    // has a fixed place of its size), counted three times for the table's
    // working records before the first record is read.
    Hold(static_cast<std::int64_t>(sizeof(TStringField) + name.size() + displayName.size() +
                                   editMask.size() + defaultExpression.size()));
    if (*type == TFieldType::ftString) {
      if (size < 0) {
        RaiseInvalidPropertyValue();
      }
      FRecordBytes += std::int64_t{size} + 6;
    } else {
      FRecordBytes += static_cast<std::int64_t>(sizeof(TFieldValue));
    }
    if (3 * FRecordBytes > AllocationLimit() - FHeldBytes) {
      RaiseStreamReadError();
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
    TMemTableCommon& store = table.Store();
    const TRecordLayout& layout = store.Layout();
    // Every record, its slot and its place in the row order.
    const std::int64_t perRecord =
        static_cast<std::int64_t>(store.RecordBytes()) + ListBytesPerRecord;
    const auto affordable = [&] {
      return std::max<std::int64_t>(0, (AllocationLimit() - FHeldBytes) / perRecord);
    };
    // The lists of a large load grow in few steps instead of doubling: each
    // step copies them and faults in new pages. First the records the file
    // can hold at this size, and 2 per cent more, but never more than the
    // file may make us hold yet; once those are read, the records the whole
    // file holds at the size they took so far, as far as it lets us then.
    std::int64_t reserved = 0;
    if (layout.DataSize != 0) {
      const std::int64_t n = FStreamSize / layout.DataSize;
      reserved = std::min(store.SlotCount() + n + n / 50, affordable());
      table.ReserveLoad(static_cast<int>(reserved));
    }
    const auto reserveMore = [&] {
      const double read = static_cast<double>(std::max<std::int64_t>(1, r.BytesRead()));
      const double whole = static_cast<double>(FStreamSize) / read * LoadedCount * 1.02;
      const std::int64_t slots = store.SlotCount();
      const std::int64_t wanted = std::max(
          slots + slots / 2,
          static_cast<std::int64_t>(std::min(whole, double{std::numeric_limits<int>::max()})));
      reserved =
          std::min<std::int64_t>(std::max(slots + 64, std::min(wanted, slots + affordable())),
                                 std::numeric_limits<int>::max());
      table.ReserveLoad(static_cast<int>(reserved));
    };

    if (sfDataTypeHeader.Contains(TsfDataTypeHeader::sfLoadDataTypeHeader)) {
      r.EnterList();
      const std::int32_t count = r.GetInteger();
      for (std::int32_t i = 0; i < count; ++i) {
        Hold(static_cast<std::int64_t>(sizeof(int)));
        FDataTypes.push_back(r.GetInteger());
      }
      r.LeaveList();
    }

    // What each position of a file record goes to, worked out once.
    FTargets.assign(LoadMap.size(), TLoadTarget{});
    FTextRecords = FFormatVersion >= FormatVersionNullFlags;
    for (std::size_t i = 0; i < LoadMap.size(); ++i) {
      if (LoadMap[i] >= 0) {
        const TField& field = table.Field(LoadMap[i]);
        FTargets[i] = {&field, dynamic_cast<const TStringField*>(&field)};
      }
      FTextRecords = FTextRecords && FTargets[i].Text != nullptr;
    }

    LoadedCount = 0;
    LoadedCompletely = true;
    const bool recordLists = FFormatVersion >= FormatVersionRecordLists;
    r.EnterList();
    while (!r.AtListEnd()) {
      Hold(perRecord);
      if (store.SlotCount() >= reserved) {
        reserveMore();
      }
      TRecordPtr record = store.NewRecord();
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

// The values of a record of text fields alone, each a null flag and a short
// text, taken straight from the reader's buffer while it holds the longest
// such record. Anything else, or a record near the buffer's end, is left to
// the value by value path, which gives the same result. Returns whether it
// took the record.
bool TCustomBinaryStreamFormat::ReadTextRecord(TMemRecord& Target) {
  ValueReader& r = *FReader;
  constexpr std::size_t LongestValue = 3 + ShortStringLimit;  // flag, tag, length, text
  if (!FTextRecords || r.BufferedCount() < FTargets.size() * LongestValue) {
    return false;
  }
  const std::uint8_t* const start = r.Buffered();
  const std::uint8_t* in = start;
  for (const TLoadTarget& target : FTargets) {
    if (in[0] == static_cast<std::uint8_t>(TValueTag::True)) {
      target.Text->StoreNull(Target);
      ++in;
    } else if (in[1] == static_cast<std::uint8_t>(TValueTag::String)) {
      // Any flag byte but True reads as false.
      const std::size_t length = in[2];
      target.Text->StoreText(Target, {reinterpret_cast<const char*>(in + 3), length});
      in += 3 + length;
    } else {
      // Another form of text: the fields stored so far are stored again.
      return false;
    }
  }
  r.Consume(static_cast<std::size_t>(in - start));
  return true;
}

void TCustomBinaryStreamFormat::ReadVersion(TMemRecord* Target) {
  ValueReader& r = *FReader;
  if (FFormatVersion >= FormatVersionRecordLists) {
    const std::int32_t status = r.GetInteger();
    if (Target != nullptr) {
      Target->UpdateStatus = status;
    }
  }
  if (Target != nullptr && ReadTextRecord(*Target)) {
    return;
  }
  const bool nullFlags = FFormatVersion >= FormatVersionNullFlags;
  for (std::size_t i = 0; i < FTargets.size(); ++i) {
    const TLoadTarget& target = FTargets[i];
    if (target.Field == nullptr) {
      DropValue(i);
      continue;
    }
    const bool isNull = nullFlags && r.GetFlag();
    if (target.Text != nullptr) {
      // A text goes into its place straight from the reader's buffer.
      if (isNull) {
        if (Target != nullptr) {
          target.Text->StoreNull(*Target);
        }
      } else {
        const std::string_view text = r.GetStringView(FScratch, FOriginal);
        if (Target != nullptr) {
          target.Text->StoreText(*Target, text);
          if (!FOriginal.empty()) {
            Hold(static_cast<std::int64_t>(FOriginal.size()) + 64);
            Target->SetOriginal(target.Text->Index(), FOriginal);
          }
        }
      }
      continue;
    }
    const TFieldValue value =
        isNull ? TFieldValue::Null() : GetTypedValue(r, target.Field->DataType());
    if (Target != nullptr) {
      Hold(HeldBytesOf(value));
      target.Field->WriteTo(*Target, value);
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
