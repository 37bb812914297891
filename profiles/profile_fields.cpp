/*
 * Adds one text field definition per ProfileFields entry, in array order.
 */
#include "profiles/profile_fields.h"

#include <string>

namespace zandel {

void DefineProfileFields(TFieldDefs& Defs) {
  for (const TProfileField& field : ProfileFields) {
    Defs.Add(std::string(field.Name), TFieldType::ftString, field.Size);
  }
}

}  // namespace zandel
