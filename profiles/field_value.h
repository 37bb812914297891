#pragma once
// The value passed into and out of the table: null, or a value of one of the
// forms a field can hold. The empty text is a value, distinct from null.
// A plain value type.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace zandel {

// A currency amount, held as the amount times 10000.
struct TCurrency {
  std::int64_t Scaled = 0;
  friend bool operator==(const TCurrency&, const TCurrency&) = default;
};

class TFieldValue {
 public:
  // Alternatives in this order; Kind() reports the index.
  //   null, 8-bit text (also bytes and blobs), integer, float (also dates and
  //   times as day numbers), boolean, currency, UTF-16 text.
  using TStorage = std::variant<std::monostate, std::string, std::int64_t, double, bool, TCurrency,
                                std::u16string>;

  enum class TKind : std::uint8_t { Null, Text, Integer, Float, Boolean, Currency, WideText };

  TFieldValue() = default;
  TFieldValue(std::string Text) : FValue(std::move(Text)) {}
  TFieldValue(std::string_view Text) : FValue(std::string(Text)) {}
  TFieldValue(const char* Text) : FValue(std::string(Text)) {}
  TFieldValue(std::int64_t Value) : FValue(Value) {}
  TFieldValue(int Value) : FValue(std::int64_t{Value}) {}
  TFieldValue(double Value) : FValue(Value) {}
  TFieldValue(bool Value) : FValue(Value) {}
  TFieldValue(TCurrency Value) : FValue(Value) {}
  TFieldValue(std::u16string Text) : FValue(std::move(Text)) {}

  static TFieldValue Null() { return {}; }

  TKind Kind() const { return static_cast<TKind>(FValue.index()); }
  bool IsNull() const { return Kind() == TKind::Null; }
  const TStorage& Storage() const { return FValue; }

  // The text; an integer converts to its decimal form. Null and every other
  // form raise EVariantTypeCastError. A value about to go hands its text
  // over instead of copying it.
  std::string AsString() const&;
  std::string AsString() &&;

  // Typed access; the wrong form raises EVariantTypeCastError.
  std::int64_t AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  TCurrency AsCurrency() const;
  const std::u16string& AsWideString() const;

  friend bool operator==(const TFieldValue&, const TFieldValue&) = default;

 private:
  TStorage FValue;
};

}  // namespace zandel
