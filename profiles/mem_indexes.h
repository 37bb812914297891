#pragma once
// Indexes of a table: ordered lists of references to stored records. The
// collection owns its indexes; an index never owns the records it lists, and
// the table keeps every reference valid (a deleted record leaves its indexes
// before it is freed).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zandel {

class TMemRecord;

inline constexpr std::string_view RowOrderIndexName = "__MT__ROWORDER";

class TMemIndex {
 public:
  explicit TMemIndex(std::string Name) : FName(std::move(Name)) {}

  const std::string& Name() const { return FName; }
  int Count() const { return static_cast<int>(FRecords.size()); }
  TMemRecord* At(int Position) const { return FRecords[static_cast<std::size_t>(Position)]; }

  void Append(TMemRecord* Record) { FRecords.push_back(Record); }
  void Delete(int Position);
  void Clear() { FRecords.clear(); }
  void Reserve(int Count) { FRecords.reserve(static_cast<std::size_t>(Count)); }
  // Records in place of those listed.
  void Take(std::vector<TMemRecord*> Records) { FRecords = std::move(Records); }
  // Position of the record with this record ID, by a scan; -1 when absent.
  int IndexOfRecordID(std::int32_t RecordID) const;

 private:
  std::string FName;
  std::vector<TMemRecord*> FRecords;
};

class TMemIndexes {
 public:
  TMemIndex& Add(std::string Name);
  TMemIndex* Find(std::string_view Name) const;
  int Count() const { return static_cast<int>(FIndexes.size()); }
  void Clear() { FIndexes.clear(); }

 private:
  std::vector<std::unique_ptr<TMemIndex>> FIndexes;
};

}  // namespace zandel
