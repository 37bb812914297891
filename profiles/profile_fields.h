#pragma once
// The profile table's layout as the main window defines it: seven text fields
// in this order. The profile file stores these names and sizes, so they stay
// exactly as they are, the lower-case "fieldDNS1" included.

#include "profiles/field_defs.h"

namespace zandel {

void DefineProfileFields(TFieldDefs& Defs);

}  // namespace zandel
