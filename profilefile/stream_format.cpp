/*
 * Drives a save or load as a fixed sequence of begin, definitions, records and end steps, which
 * derived formats fill in or extend. The begin step locks the table's store and the end step
 * unlocks it, on success and on failure alike. Between them, SaveMap and LoadMap say which fields
 * take part, with -1 marking one that is left out. The table and stream pointers are borrowed for
 * the duration of one call.
 */
#include "profilefile/stream_format.h"

#include "profilefile/byte_stream.h"
#include "profilefile/value_tags.h"
#include "profiles/errors.h"
#include "profiles/mem_table.h"

namespace zandel {

namespace {

bool IsBlobType(TFieldType Type) {
  return FieldTypeTable[static_cast<std::size_t>(Type)].Blob;
}

}  // namespace

void TCustomStreamFormat::Forget() {
  FStream = nullptr;
  FWorkStream = nullptr;
  FTable = nullptr;
}

// Whatever way a save or load ends, the format lets go of the table and streams.
class TCustomStreamFormat::TForgetGuard {
 public:
  explicit TForgetGuard(TCustomStreamFormat& Format) : FFormat(Format) {}
  TForgetGuard(const TForgetGuard&) = delete;
  TForgetGuard& operator=(const TForgetGuard&) = delete;
  ~TForgetGuard() { FFormat.Forget(); }

 private:
  TCustomStreamFormat& FFormat;
};

void TCustomStreamFormat::SaveTable(TCustomMemTable& Table, TStream& Stream) {
  FTable = &Table;
  FStream = &Stream;
  FWorkStream = nullptr;
  // Declared before the try block so that the pointers are cleared only after EndSave has run,
  // since that step still needs the table to unlock its store.
  const TForgetGuard guard(*this);
  try {
    BeginSave();
    RunSave();
  } catch (...) {
    EndSave();
    throw;
  }
  // Stands outside the try block, so an error raised by the end step itself does not run that step
  // a second time.
  EndSave();
}

void TCustomStreamFormat::LoadTable(TCustomMemTable& Table, TStream& Stream) {
  FTable = &Table;
  FStream = &Stream;
  FWorkStream = nullptr;
  const TForgetGuard guard(*this);
  try {
    BeginLoad();
    RunLoad();
  } catch (...) {
    // An error of the end step replaces the one that got here.
    EndLoad();
    throw;
  }
  EndLoad();
}

// Fills SaveMap with one entry per table field: its own index if it is saved, otherwise -1. With
// three data fields, the second hidden, sfSaveData set and sfSaveNonVisible not set, the map
// becomes 0, -1, 2.
void TCustomStreamFormat::ChooseSaveFields() {
  const int count = Table().FieldCount();
  SaveMap.assign(static_cast<std::size_t>(count), -1);
  for (int i = 0; i < count; ++i) {
    const TField& field = Table().Field(i);
    int& entry = SaveMap[static_cast<std::size_t>(i)];
    if (IsBlobType(field.DataType()) && !sfBlobs.Contains(TsfBlobs::sfSaveBlobs)) {
      // The entry keeps the -1 it was assigned above, whatever the field's kind.
      continue;
    }
    switch (field.FieldKind) {
      case TFieldKind::fkData:
      case TFieldKind::fkInternalCalc:
        entry = sfData.Contains(TsfData::sfSaveData) ? i : -1;
        break;
      case TFieldKind::fkCalculated:
        entry = sfCalculated.Contains(TsfCalculated::sfSaveCalculated) ? i : -1;
        break;
      case TFieldKind::fkLookup:
        entry = sfLookup.Contains(TsfLookup::sfSaveLookup) ? i : -1;
        break;
      case TFieldKind::fkAggregate:
        entry = -1;
        break;
    }
    if (!field.Visible && !sfNonVisible.Contains(TsfNonVisible::sfSaveNonVisible)) {
      entry = -1;
    }
  }
}

void TCustomStreamFormat::BeginSave() {
  // The store's lock is held until EndSave; field reads take it again.
  Table().Store().lock();
  // Set only once the lock is held, so that EndSave, which also runs when BeginSave fails, does
  // not unlock a store that was never locked.
  FLocked = true;
  FWorkStream = FStream;
  WorkStream().SetSize(0);
  WorkStream().SetPosition(0);
  ChooseSaveFields();
}

void TCustomStreamFormat::RunSave() {
  SaveDefinitions();
  SaveRecords();
}

void TCustomStreamFormat::EndSave() {
  if (FLocked) {
    FLocked = false;
    Table().Store().unlock();
  }
}

std::vector<std::string> TCustomStreamFormat::ListTableFieldNames() const {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(Table().FieldCount()));
  for (int i = 0; i < Table().FieldCount(); ++i) {
    names.push_back(Table().Field(i).DisplayName());
  }
  return names;
}

// By default no position maps to a field, so nothing is loaded unless a derived format overrides
// this; the binary format returns the position itself.
int TCustomStreamFormat::MapLoadField(int /*Position*/) const {
  return -1;
}

void TCustomStreamFormat::ChooseLoadFields() {
  const std::vector<std::string> names = ListTableFieldNames();
  LoadMap.assign(names.size(), -1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    int& entry = LoadMap[i];
    entry = MapLoadField(static_cast<int>(i));
    // The mapping comes from an overridable method, so its result is checked against the field
    // count before it is used as an index.
    if (entry < 0 || entry >= Table().FieldCount()) {
      entry = -1;
      continue;
    }
    const TField& field = Table().Field(entry);
    bool drop = false;
    switch (field.FieldKind) {
      case TFieldKind::fkCalculated:
        drop = !sfCalculated.Contains(TsfCalculated::sfLoadCalculated);
        break;
      case TFieldKind::fkLookup:
        drop = !sfLookup.Contains(TsfLookup::sfLoadLookup);
        break;
      case TFieldKind::fkData:
      case TFieldKind::fkInternalCalc:
        drop = !sfData.Contains(TsfData::sfLoadData);
        break;
      case TFieldKind::fkAggregate:
        drop = true;
        break;
    }
    drop = drop || (IsBlobType(field.DataType()) && !sfBlobs.Contains(TsfBlobs::sfLoadBlobs)) ||
           (!field.Visible && !sfNonVisible.Contains(TsfNonVisible::sfLoadNonVisible));
    if (drop) {
      entry = -1;
    }
  }
}

void TCustomStreamFormat::BeginLoad() {
  Table().Store().lock();
  FLocked = true;
  FWorkStream = FStream;
  // Without this option, loading starts at the stream's current position, which lets a table be
  // read from the middle of a stream.
  if (sfFromStart.Contains(TsfFromStart::sfLoadFromStart)) {
    WorkStream().SetPosition(0);
  }
  ChooseLoadFields();
}

void TCustomStreamFormat::RunLoad() {
  LoadDefinitions();
  // Chosen again because loading the definitions can change the table's fields, which would leave
  // the map from BeginLoad with the wrong size or indexes.
  ChooseLoadFields();
  // The map is empty only when the table has no fields; a map holding nothing but -1 entries still
  // goes on to LoadRecords.
  if (LoadMap.empty()) {
    throw EMemTableError("Couldnt determine field count for load.");
  }
  LoadRecords();
}

// Also runs after a failed load, so the row order is rebuilt for whatever records the table then
// holds. The unlock comes before MoveFirst because that call can raise an error, which would
// otherwise leave the store locked.
void TCustomStreamFormat::EndLoad() {
  Table().ClearRecordOverride();
  Table().RebuildRowOrder();
  if (FLocked) {
    FLocked = false;
    Table().Store().unlock();
  }
  // The first record of the file becomes current; on a table left closed by
  // a failed redefinition this raises the closed-table error.
  Table().MoveFirst();
}

}  // namespace zandel
