#pragma once
// The table's index definitions, as the profile file saves and restores them.
// The profile table has none; a table loaded from a file that carries some
// keeps them so that they save back unchanged. A plain value list.

#include <string>
#include <vector>

namespace zandel {

struct TIndexDef {
  std::string Name;
  std::string Fields;  // field names separated by ';'
  bool Descending = false;
  bool CaseInsensitive = false;
  bool NonMaintained = false;
  bool Unique = false;
};

class TIndexDefs {
 public:
  TIndexDef& Add(TIndexDef Def) { return FItems.emplace_back(std::move(Def)); }
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const std::vector<TIndexDef>& Items() const { return FItems; }

 private:
  std::vector<TIndexDef> FItems;
};

}  // namespace zandel
