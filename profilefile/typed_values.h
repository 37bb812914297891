#pragma once
// Field values in the value stream by field type: which value form a type
// takes when it is written, and how a value read back is held.

#include "profiles/field_types.h"
#include "profiles/field_value.h"

namespace zandel {

class ValueReader;
class ValueWriter;

// A non-null value of a field of Type. Raises EVariantTypeCastError when the
// value's form does not fit the type.
void PutTypedValue(ValueWriter& Writer, TFieldType Type, const TFieldValue& Value);

// Reads one value of a field of Type. A date or time of exactly 0 comes back
// null; currency amounts come back scaled by 10000.
TFieldValue GetTypedValue(ValueReader& Reader, TFieldType Type);

}  // namespace zandel
