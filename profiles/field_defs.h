#pragma once
// The ordered list of field definitions of a table. Change it only while the
// table is inactive; opening the table creates fields from it or, when fields
// exist already, rebuilds it from them.

#include <string>
#include <vector>

#include "profiles/field_types.h"

namespace zandel {

struct TFieldDef {
  std::string Name;
  TFieldType DataType = TFieldType::ftString;
  int Size = 0;  // greatest number of bytes of a text; 0 for types without a size
  bool Required = false;
};

class TFieldDefs {
 public:
  TFieldDef& Add(std::string Name, TFieldType DataType, int Size = 0, bool Required = false);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  const TFieldDef& operator[](int Index) const {
    return FItems.at(static_cast<std::size_t>(Index));
  }
  const std::vector<TFieldDef>& Items() const { return FItems; }

 private:
  std::vector<TFieldDef> FItems;
};

}  // namespace zandel
