#pragma once
// The profile table's layout as the main window defines it: seven text fields
// in this order, each named once here. The profile file stores these names and
// sizes, so they stay exactly as they are, the lower-case "fieldDNS1"
// included; the table finds a field by its name with case ignored.

#include <array>
#include <string_view>

#include "profiles/field_defs.h"

namespace zandel {

struct TProfileField {
  std::string_view Name;
  int Size = 0;  // bytes
};

inline constexpr TProfileField FieldNetName{"FieldNetName", 25};
inline constexpr TProfileField FieldPName{"FieldPName", 25};
inline constexpr TProfileField FieldAddress{"FieldAddress", 15};
inline constexpr TProfileField FieldMask{"FieldMask", 15};
inline constexpr TProfileField FieldGateway{"FieldGateway", 15};
inline constexpr TProfileField FieldDNS1{"fieldDNS1", 15};
inline constexpr TProfileField FieldDNS2{"FieldDNS2", 15};

// In definition order.
inline constexpr std::array<TProfileField, 7> ProfileFields{
    FieldNetName, FieldPName, FieldAddress, FieldMask, FieldGateway, FieldDNS1, FieldDNS2};

void DefineProfileFields(TFieldDefs& Defs);

}  // namespace zandel
