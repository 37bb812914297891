/*
 * Appends a definition and returns a reference that a later Add or Clear may invalidate.
 */
#include "profiles/field_defs.h"

#include <utility>

namespace zandel {

TFieldDef& TFieldDefs::Add(std::string Name, TFieldType DataType, int Size, bool Required) {
  return FItems.emplace_back(TFieldDef{std::move(Name), DataType, Size, Required});
}

}  // namespace zandel
