#pragma once
// Compact keys of the text fields a find has searched, one per row in row
// order: a record holds every field, so a scan that read the records would
// stream all their bytes from memory, while these few bytes a row stay in
// the caches of a large table. Owned by the table, which tells it of every
// change to its rows; one thread, under the table's lock.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zandel {

class TMemIndex;
class TMemRecord;
class TStringField;

// One row's text as a find first looks at it. Equal hashes say nothing; a
// different hash proves the bytes differ.
struct TTextKey {
  std::uint32_t Hash = 0;
  bool Null = true;
  std::int8_t Plain = -1;  // platform::IsPlainLocaleText of the text; -1 until asked
};

std::uint32_t TextHash(std::string_view Text);

class TFindKeys {
 public:
  // The keys of Field for every row of Rows, made from the records when the
  // field has none yet or they may be out of date.
  std::vector<TTextKey>& Of(const TStringField& Field, const TMemIndex& Rows);

  // What happened to the rows since.
  void Appended(const TMemRecord& Record);
  void Changed(int Position, const TMemRecord& Record);
  void Deleted(int Position);
  void Cleared();
  // A stored record was written in a way the table cannot place in the row
  // order (through the record override), or the row order was made anew.
  void MarkStale();
  // The fields go: no key may point at them.
  void Forget();

 private:
  struct TColumn {
    const TStringField* Field = nullptr;
    std::vector<TTextKey> Keys;
    bool Current = false;  // Keys holds one key per row, each up to date
  };

  std::vector<TColumn> FColumns;
};

}  // namespace zandel
