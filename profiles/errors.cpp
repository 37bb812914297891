/*
 * Builds the message texts and throws the matching exception, so no function declared here returns
 * to its caller. Field lookup errors pass through DatabaseError and can be caught as
 * EDatabaseError; the variant and list errors carry no component name.
 */
#include "profiles/errors.h"

#include <string>

namespace zandel {

namespace {

std::string Prefixed(std::string_view Text, std::string_view ComponentName) {
  if (ComponentName.empty()) {
    return std::string(Text);
  }
  std::string message;
  // The 2 is for the colon and space, so the appends need no further allocation.
  message.reserve(ComponentName.size() + 2 + Text.size());
  message.append(ComponentName).append(": ").append(Text);
  return message;
}

}  // namespace

void DatabaseError(std::string_view Text, std::string_view ComponentName) {
  throw EDatabaseError(Prefixed(Text, ComponentName));
}

void FieldNotFoundError(std::string_view FieldName, std::string_view ComponentName) {
  std::string text = "Field '";
  text.append(FieldName).append("' not found");
  DatabaseError(text, ComponentName);
}

void VariantTypeCastError(std::string_view FromType, std::string_view ToType) {
  std::string text = "Could not convert variant of type (";
  text.append(FromType).append(") into type (").append(ToType).append(")");
  throw EVariantTypeCastError(text);
}

void ListIndexError(int Index) {
  throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

}  // namespace zandel
