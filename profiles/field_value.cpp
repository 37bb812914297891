/*
 * Converts a stored variant to the type a caller asks for. Each accessor ends in Expect, which
 * returns the held alternative or raises an error naming both types. Only integers convert, to
 * text or to float; a float, for instance, is not accepted as an integer.
 */
#include "profiles/field_value.h"

#include "profiles/errors.h"

namespace zandel {

namespace {

std::string_view KindName(TFieldValue::TKind Kind) {
  switch (Kind) {
    case TFieldValue::TKind::Null:
      return "Null";
    case TFieldValue::TKind::Text:
      return "String";
    case TFieldValue::TKind::Integer:
      return "Int64";
    case TFieldValue::TKind::Float:
      return "Double";
    case TFieldValue::TKind::Boolean:
      return "Boolean";
    case TFieldValue::TKind::Currency:
      return "Currency";
    case TFieldValue::TKind::WideText:
      return "OleStr";
  }
  return "Unknown";
}

// T and Wanted must name the same form, since Wanted appears only in the error text. The result
// refers into Value and lives no longer than it does.
template <typename T>
const T& Expect(const TFieldValue::TStorage& Value, TFieldValue::TKind Kind,
                std::string_view Wanted) {
  if (const T* held = std::get_if<T>(&Value)) {
    return *held;
  }
  VariantTypeCastError(KindName(Kind), Wanted);
}

}  // namespace

std::string TFieldValue::AsString() const& {
  if (const auto* number = std::get_if<std::int64_t>(&FValue)) {
    return std::to_string(*number);
  }
  return Expect<std::string>(FValue, Kind(), "String");
}

std::string TFieldValue::AsString() && {
  if (auto* text = std::get_if<std::string>(&FValue)) {
    return std::move(*text);
  }
  // Here the object is an lvalue, so this calls the const& overload and does not recurse.
  return AsString();
}

std::int64_t TFieldValue::AsInteger() const {
  return Expect<std::int64_t>(FValue, Kind(), "Int64");
}

double TFieldValue::AsFloat() const {
  if (const auto* number = std::get_if<std::int64_t>(&FValue)) {
    // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
    return static_cast<double>(*number);
  }
  return Expect<double>(FValue, Kind(), "Double");
}

bool TFieldValue::AsBoolean() const {
  return Expect<bool>(FValue, Kind(), "Boolean");
}

TCurrency TFieldValue::AsCurrency() const {
  return Expect<TCurrency>(FValue, Kind(), "Currency");
}

const std::u16string& TFieldValue::AsWideString() const {
  return Expect<std::u16string>(FValue, Kind(), "OleStr");
}

}  // namespace zandel
