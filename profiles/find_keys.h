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
  // Plain before the collator was asked: the text is made of printable ASCII
  // alone, which is plain where platform::PrintableAsciiIsPlain holds.
  static constexpr std::int8_t Printable = 2;

  std::uint32_t Hash = 0;
  bool Null = true;
  // platform::IsPlainLocaleText of the text: 1 or 0, Printable, or -1 until asked.
  std::int8_t Plain = -1;
};

std::uint32_t TextHash(std::string_view Text);

class TFindKeys {
 public:
  // The keys of Field for every row of Rows, made from the records when the
  // field has none yet or they may be out of date.
  std::vector<TTextKey>& Of(const TStringField& Field, const TMemIndex& Rows);

  // A load is about to store records: Field's keys are made as each record
  // is taken, while its text is still in the caches, and put in row order
  // when the row order is made anew, so that the first find after a load
  // hashes no text.
  void BeginLoad(const TStringField& Field);
  void Loaded(const TMemRecord& Record);
  // Room for the keys of Records records by record ID.
  void ReserveLoad(int Records);
  // The row order is made anew: BeginRows, then Row for every row in order,
  // then EndRows. Fields loaded since BeginLoad take their keys from the
  // load; every other field's keys are made at its next find.
  void BeginRows(int Rows);
  void Row(const TMemRecord& Record);
  void EndRows();
  // Or, where the row order is every record the load stored, in record ID
  // order, Rows of them: the load's keys are the row order's as they are.
  // False, with nothing changed, where some record of the rows has no key
  // from the load.
  bool TakeLoaded(int Rows);

  // What happened to the rows since; each ends what a load began.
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
    // The keys of the records a load stored, by record ID; Loading while
    // they tell the truth. A record the load did not store has NoKey.
    std::vector<TTextKey> ByRecord;
    bool Loading = false;
  };
  static constexpr std::int8_t NoKey = -2;  // in Plain

  TColumn& ColumnOf(const TStringField& Field);
  // The load's keys go: the rows changed in another way than by the load.
  void EndLoad();

  std::vector<TColumn> FColumns;
};

}  // namespace zandel
