// Opening and closing, field lookup, the cursor and the find.
#include "profiles/mem_table.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/collation.h"
#include "profiles/errors.h"
#include "profiles/prefetch.h"

namespace zandel {

namespace {

constexpr int ScanAhead = 32;

// Byte equality, inline: the find asks it once per record, and names that
// share a long prefix differ only some words in.
inline bool SameBytes(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) {
    return false;
  }
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= A.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, A.data() + i, sizeof a);
    std::memcpy(&b, B.data() + i, sizeof b);
    if (a != b) {
      return false;
    }
  }
  for (; i < A.size(); ++i) {
    if (A[i] != B[i]) {
      return false;
    }
  }
  return true;
}

// A comparison's answer; one that cannot be made is the locale error.
bool IsEqual(platform::TextComparison Result) {
  if (Result == platform::TextComparison::Failed) {
    throw EMemTableInvalidLocale(std::string(SInvalidLocale));
  }
  return Result == platform::TextComparison::Equal;
}

}  // namespace

TCustomMemTable::TCustomMemTable(std::string Name) : FName(std::move(Name)) {
  FRowOrder = &FIndexes.Add(std::string(RowOrderIndexName));
  FBuffer = FStore.NewWorkingRecord();
  FSaved = FStore.NewWorkingRecord();
}

TCustomMemTable::~TCustomMemTable() = default;

TField* TCustomMemTable::FindField(std::string_view FieldName) const {
  for (const auto& [name, field] : FLookups) {
    if (name == FieldName) {
      return field;
    }
  }
  for (const auto& field : FFields) {
    // A comparison that cannot be made counts as no match.
    if (platform::CompareLocaleTextIgnoreCase(field->FieldName(), FieldName) ==
        platform::TextComparison::Equal) {
      // A handful of names is ever asked for; the bound is against a caller
      // that asks for new ones without end.
      constexpr std::size_t KeptLookups = 64;
      if (FLookups.size() < KeptLookups) {
        FLookups.emplace_back(std::string(FieldName), field.get());
      }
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
  ForgetLookups();
  return *FFields.emplace_back(std::move(field));
}

void TCustomMemTable::DestroyFields() {
  if (IsActive()) {
    DatabaseError(SDataSetOpen, FName);
  }
  ForgetLookups();
  FFindKeys.Forget();
  DropLoadedRows();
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
  RemakeWorkingRecords(std::move(layout));
}

void TCustomMemTable::RemakeWorkingRecords(TRecordLayout Layout) {
  std::lock_guard lock(FStore);
  // Every record of the old layout goes before the store takes the new one.
  FBuffer.reset();
  FSaved.reset();
  FBufferRow = -1;
  FFindKeys.Forget();
  DropLoadedRows();
  FStore.SetLayout(std::move(Layout));
  FBuffer = FStore.NewWorkingRecord();
  FSaved = FStore.NewWorkingRecord();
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
  // Fields read from a closed table find no place in its records: null.
  RemakeWorkingRecords({});
}

void TCustomMemTable::ClearRecords() {
  if (IsActive()) {
    EndPendingEdit();
  }
  std::lock_guard lock(FStore);
  RowOrder().Clear();
  FFindKeys.Cleared();
  DropLoadedRows();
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
  TRecordPool::CopyContent(*FBuffer, source);
  FBuffer->RecordID = source.RecordID;
  FBuffer->UniqueID = source.UniqueID;
  FBuffer->UpdateStatus = source.UpdateStatus;
  FBufferRow = Position;
  FCursor = Position;
  FHasCurrent = true;
  FAtEnd = false;
}

void TCustomMemTable::ClearCurrent() {
  FStore.BlankRecord(*FBuffer);
  FBufferRow = -1;
  FCursor = -1;
  FHasCurrent = false;
  FAtEnd = true;
}

void TCustomMemTable::MoveFirst() {
  EndPendingEdit();
  FCursor = -1;
  Refetch();
}

void TCustomMemTable::ReadTextsToEnd(std::string_view FieldName,
                                     const std::function<void(std::string_view)>& Take) {
  const auto walkOn = [&] {
    while (!FAtEnd) {
      Take(ReadFieldText(FieldName));
      MoveNext();
    }
  };
  if (FAtEnd) {
    return;
  }
  const TField& field = FieldByName(FieldName);
  // Only in browse is every row after the current one read from the store
  // unchanged; an edit or an override goes the way of the walk itself.
  if (field.DataType() != TFieldType::ftString || FState != TDataSetState::dsBrowse ||
      FOverride != nullptr || FBufferRow != FCursor) {
    walkOn();
    return;
  }
  // Every field of that type is a text field (CreateField).
  const auto& text = static_cast<const TStringField&>(field);
  Take(ReadFieldText(FieldName));
  std::lock_guard lock(FStore);
  const int rows = RowCount();
  for (int position = FCursor + 1; position < rows; ++position) {
    constexpr int Ahead = 64;
    if (position + Ahead < rows) {
      // The header, which the null test reads, and the line after it.
      const auto* next = reinterpret_cast<const char*>(RowOrder().At(position + Ahead));
      PrefetchForRead(next);
      PrefetchForRead(next + 64);
    }
    const TMemRecord& record = *RowOrder().At(position);
    if (text.IsNullIn(record)) {
      // The walk's own read raises the error, with this row current.
      FetchCurrent(position);
      walkOn();
      return;
    }
    try {
      Take(text.TextIn(record));
    } catch (...) {
      FetchCurrent(position);
      throw;
    }
  }
  if (FCursor + 1 < rows) {
    FetchCurrent(rows - 1);
  }
  FAtEnd = true;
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

void TCustomMemTable::MoveTo(int Position) {
  EndPendingEdit();
  if (Position < 0 || Position >= RowCount()) {
    ListIndexError(Position);
  }
  FetchCurrent(Position);
}

bool TCustomMemTable::FindByValue(std::string_view FieldName, const TFieldValue& Value) {
  EndPendingEdit();
  const TField& field = FieldByName(FieldName);
  std::lock_guard lock(FStore);
  // The key is cut like a stored value, so a long name still finds its record.
  TMemRecord& key = *FSaved;
  FStore.BlankRecord(key);
  field.WriteTo(key, Value);
  const bool keyNull = field.IsNullIn(key);

  int found = -1;
  const auto* text = dynamic_cast<const TStringField*>(&field);
  if (keyNull) {
    // Two nulls are equal; a null and a value are not.
    found = ScanRows(field, [&](const TMemRecord& Record) { return field.IsNullIn(Record); });
  } else if (text != nullptr && FStore.PlainTextsCompareAsBytes()) {
    found = ScanTextKeys(*text, text->TextIn(key));
  } else {
    found = ScanRows(field, [&](const TMemRecord& Record) {
      return !field.IsNullIn(Record) && IsEqual(field.CompareValues(Record, key));
    });
  }
  if (found < 0) {
    return false;
  }
  FetchCurrent(found);
  return true;
}

bool TCustomMemTable::FindByText(std::string_view FieldName, std::string_view Ansi,
                                 std::string_view Original) {
  if (Original.empty() && !FStore.MayHoldOriginals()) {
    return FindByValue(FieldName, TFieldValue(Ansi));
  }
  EndPendingEdit();
  const TField& field = FieldByName(FieldName);
  std::lock_guard lock(FStore);
  TMemRecord& key = *FSaved;
  FStore.BlankRecord(key);
  field.WriteTo(key, TFieldValue(Ansi));
  const int index = field.Index();
  const int found = ScanRows(field, [&](const TMemRecord& Record) {
    const std::string_view kept = Record.OriginalOf(index);
    if (!Original.empty()) {
      return kept == Original;
    }
    return kept.empty() && !field.IsNullIn(Record) && IsEqual(field.CompareValues(Record, key));
  });
  if (found < 0) {
    return false;
  }
  FetchCurrent(found);
  return true;
}

// Under the platform's comparison, equal bytes are equal, and two plain texts
// compare as their bytes do (platform/collation.h): a row whose key shows
// other bytes than Key's, both plain, is passed over without reading its
// record. Whether Key is plain is asked only once a row differs, since
// working out what is plain takes the collator some time; whether the
// collator can compare at all, at the first row it would compare.
int TCustomMemTable::ScanTextKeys(const TStringField& Field, std::string_view Key) {
  std::vector<TTextKey>& keys = FFindKeys.Of(Field, RowOrder());
  const TMemIndex& rows = RowOrder();
  const std::uint32_t hash = TextHash(Key);
  bool collatorChecked = false;
  int keyPlain = -1;  // not asked yet
  // What a row's Printable stands for once the key is known to be plain: 1
  // where the collator takes printable ASCII as plain, else nothing (-1: the
  // row is asked).
  std::int8_t printable = -1;
  const int count = RowCount();
  for (int position = 0; position < count; ++position) {
    if (keyPlain == 1) {
      // The rows a plain key passes over on their keys alone, in a loop of
      // its own: nearly every row of a long scan.
      const TTextKey* row = keys.data() + position;
      const TTextKey* const end = keys.data() + count;
      const std::int8_t alsoPlain = printable == 1 ? TTextKey::Printable : std::int8_t{1};
      while (row != end &&
             (row->Null || ((row->Plain == 1 || row->Plain == alsoPlain) && row->Hash != hash))) {
        ++row;
      }
      position = static_cast<int>(row - keys.data());
      if (position == count) {
        break;
      }
    }
    TTextKey& row = keys[static_cast<std::size_t>(position)];
    if (row.Null) {
      continue;
    }
    if (!collatorChecked) {
      collatorChecked = true;
      IsEqual(FStore.CompareText(Key, Key));
    }
    if (row.Hash == hash && SameBytes(Field.StoredText(*rows.At(position)), Key)) {
      return position;
    }
    if (keyPlain < 0) {
      keyPlain = platform::IsPlainLocaleText(Key) ? 1 : 0;
      printable = keyPlain == 1 && platform::PrintableAsciiIsPlain() ? 1 : -1;
    }
    if (keyPlain == 1) {
      if (row.Plain == TTextKey::Printable) {
        row.Plain = printable;
      }
      if (row.Plain < 0) {
        row.Plain = Field.IsPlainIn(*rows.At(position)) ? 1 : 0;
      }
      if (row.Plain == 1) {
        continue;
      }
    }
    if (IsEqual(FStore.CompareText(Field.StoredText(*rows.At(position)), Key))) {
      return position;
    }
  }
  return -1;
}

template <class Matches>
int TCustomMemTable::ScanRows(const TField& Field, const Matches& IsMatch) {
  // Never an index: the earliest equal record in row order wins.
  const int count = RowCount();
  const TMemIndex& rows = RowOrder();
  const std::size_t place = sizeof(TMemRecord) + static_cast<std::size_t>(Field.FOffset);
  const std::size_t placeEnd = place + static_cast<std::size_t>(Field.DataBytes()) - 1;
  for (int position = 0; position < count; ++position) {
    // Asking for the field of a record some way ahead keeps a long scan from
    // waiting on memory at every record, so a record costs as much in a large
    // table as in a small one.
    if (position + ScanAhead < count) {
      const char* ahead = reinterpret_cast<const char*>(rows.At(position + ScanAhead));
      PrefetchForRead(ahead + place);
      PrefetchForRead(ahead + placeEnd);
    }
    if (IsMatch(*rows.At(position))) {
      return position;
    }
  }
  return -1;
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
