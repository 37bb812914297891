#include "profiles/find_keys.h"

#include <functional>
#include <utility>

#include "platform/collation.h"
#include "profiles/fields.h"
#include "profiles/mem_indexes.h"

namespace zandel {

namespace {

TTextKey KeyOf(const TStringField& Field, const TMemRecord& Record) {
  if (Field.IsNullInStored(Record)) {
    return {};
  }
  // Plainness is copied once known, not worked out: that takes the collator
  // some time (at a load, on a thread of its own, also the time to open it),
  // and a find asks for it only where it must. What the bytes alone tell is
  // noted, so that under most locales the find asks no row at all.
  const std::string_view text = Field.StoredText(Record);
  int plain = Field.KnownPlainIn(Record);
  if (plain < 0 && platform::IsPrintableAscii(text)) {
    plain = TTextKey::Printable;
  }
  return {TextHash(text), false, static_cast<std::int8_t>(plain)};
}

}  // namespace

// Cutting the hash to 32 bits can only add collisions, which ScanTextKeys settles by comparing the
// bytes.
std::uint32_t TextHash(std::string_view Text) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(Text));
}

TFindKeys::TColumn& TFindKeys::ColumnOf(const TStringField& Field) {
  for (TColumn& column : FColumns) {
    if (column.Field == &Field) {
      return column;
    }
  }
  TColumn& column = FColumns.emplace_back();
  column.Field = &Field;
  return column;
}

std::vector<TTextKey>& TFindKeys::Of(const TStringField& Field, const TMemIndex& Rows) {
  TColumn* found = &ColumnOf(Field);
  std::vector<TTextKey>& keys = found->Keys;
  const auto count = static_cast<std::size_t>(Rows.Count());
  if (!found->Current || keys.size() != count) {
    keys.clear();
    keys.reserve(count);
    for (int position = 0; position < Rows.Count(); ++position) {
      keys.push_back(KeyOf(Field, *Rows.At(position)));
    }
    found->Current = true;
  }
  return keys;
}

void TFindKeys::BeginLoad(const TStringField& Field) {
  TColumn& column = ColumnOf(Field);
  column.ByRecord.clear();
  column.Loading = true;
}

void TFindKeys::Loaded(const TMemRecord& Record) {
  const auto id = static_cast<std::size_t>(Record.RecordID);
  for (TColumn& column : FColumns) {
    if (!column.Loading) {
      continue;
    }
    if (column.ByRecord.size() <= id) {
      TTextKey none;
      none.Plain = NoKey;
      column.ByRecord.resize(id + 1, none);
    }
    // No collator here: the load's thread would have to open one first, and
    // the window waits for the load at its start.
    column.ByRecord[id] = KeyOf(*column.Field, Record);
  }
}

void TFindKeys::ReserveLoad(int Records) {
  for (TColumn& column : FColumns) {
    if (column.Loading) {
      column.ByRecord.reserve(static_cast<std::size_t>(Records));
    }
  }
}

void TFindKeys::BeginRows(int Rows) {
  for (TColumn& column : FColumns) {
    column.Keys.clear();
    column.Current = column.Loading;
    if (column.Current) {
      column.Keys.reserve(static_cast<std::size_t>(Rows));
    }
  }
}

void TFindKeys::Row(const TMemRecord& Record) {
  const auto id = static_cast<std::size_t>(Record.RecordID);
  for (TColumn& column : FColumns) {
    if (!column.Current) {
      continue;
    }
    if (id < column.ByRecord.size() && column.ByRecord[id].Plain != NoKey) {
      column.Keys.push_back(column.ByRecord[id]);
    } else {
      column.Keys.push_back(KeyOf(*column.Field, Record));
    }
  }
}

bool TFindKeys::TakeLoaded(int Rows) {
  const auto count = static_cast<std::size_t>(Rows);
  for (const TColumn& column : FColumns) {
    if (column.Loading && column.ByRecord.size() != count) {
      return false;
    }
  }
  for (TColumn& column : FColumns) {
    column.Current = column.Loading;
    if (column.Loading) {
      column.Keys = std::move(column.ByRecord);
      column.ByRecord = {};
      column.Loading = false;
    } else {
      column.Keys.clear();
    }
  }
  return true;
}

void TFindKeys::EndRows() {
  EndLoad();
}

void TFindKeys::EndLoad() {
  for (TColumn& column : FColumns) {
    if (column.Loading) {
      std::vector<TTextKey>().swap(column.ByRecord);
      column.Loading = false;
    }
  }
}

void TFindKeys::Appended(const TMemRecord& Record) {
  EndLoad();
  for (TColumn& column : FColumns) {
    if (column.Current) {
      column.Keys.push_back(KeyOf(*column.Field, Record));
    }
  }
}

void TFindKeys::Changed(int Position, const TMemRecord& Record) {
  EndLoad();
  for (TColumn& column : FColumns) {
    if (column.Current) {
      column.Keys[static_cast<std::size_t>(Position)] = KeyOf(*column.Field, Record);
    }
  }
}

void TFindKeys::Deleted(int Position) {
  EndLoad();
  for (TColumn& column : FColumns) {
    if (column.Current) {
      column.Keys.erase(column.Keys.begin() + Position);
    }
  }
}

void TFindKeys::Cleared() {
  EndLoad();
  for (TColumn& column : FColumns) {
    // Emptied, not only cleared, as the store gives back its records' room.
    std::vector<TTextKey>().swap(column.Keys);
    column.Current = true;
  }
}

void TFindKeys::MarkStale() {
  for (TColumn& column : FColumns) {
    column.Current = false;
  }
  // A stored record may have changed after the load took its key.
  EndLoad();
}

void TFindKeys::Forget() {
  FColumns.clear();
}

}  // namespace zandel
