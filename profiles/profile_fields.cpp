#include "profiles/profile_fields.h"

namespace zandel {

void DefineProfileFields(TFieldDefs& Defs) {
  Defs.Add("FieldNetName", TFieldType::ftString, 25);
  Defs.Add("FieldPName", TFieldType::ftString, 25);
  Defs.Add("FieldAddress", TFieldType::ftString, 15);
  Defs.Add("FieldMask", TFieldType::ftString, 15);
  Defs.Add("FieldGateway", TFieldType::ftString, 15);
  Defs.Add("fieldDNS1", TFieldType::ftString, 15);
  Defs.Add("FieldDNS2", TFieldType::ftString, 15);
}

}  // namespace zandel
