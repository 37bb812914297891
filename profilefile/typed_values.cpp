/*
 * Maps a field's type to one of seven value forms and moves the field's value through the stream
 * in that form. PutTypedValue and GetTypedValue both switch on FormOf, so a type is written and
 * read alike, and a change there alters both directions at once. The value read back may be held
 * differently from the one written: a ftLargeint field returns as a floating-point number.
 */
#include "profilefile/typed_values.h"

#include <optional>
#include <string>

#include "profilefile/extended_float.h"
#include "profilefile/stream_errors.h"
#include "profilefile/utf8_units.h"
#include "profilefile/value_reader.h"
#include "profilefile/value_writer.h"

namespace zandel {

namespace {

enum class TValueForm { Text, Integer, Flag, Float, Currency, DateTime, Wide };

TValueForm FormOf(TFieldType Type) {
  switch (Type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
      return TValueForm::Integer;
    case TFieldType::ftBoolean:
      return TValueForm::Flag;
    case TFieldType::ftFloat:
    case TFieldType::ftLargeint:
      return TValueForm::Float;
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
      return TValueForm::Currency;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      return TValueForm::DateTime;
    case TFieldType::ftWideString:
      return TValueForm::Wide;
    // A type not named above travels as text, so PutTypedValue asks its value for AsString.
    default:
      return TValueForm::Text;
  }
}

// A whole number may be held as an integer even where the field travels as an extended, so the
// held kind decides which accessor is asked.
double AsNumber(const TFieldValue& Value) {
  return Value.Kind() == TFieldValue::TKind::Integer ? static_cast<double>(Value.AsInteger())
                                                     : Value.AsFloat();
}

}  // namespace

void PutTypedValue(ValueWriter& Writer, TFieldType Type, const TFieldValue& Value) {
  switch (FormOf(Type)) {
    case TValueForm::Text:
      Writer.PutString(Value.AsString());
      break;
    case TValueForm::Integer:
      Writer.PutInteger(static_cast<std::int32_t>(Value.AsInteger()));
      break;
    case TValueForm::Flag:
      Writer.PutFlag(Value.AsBoolean());
      break;
    case TValueForm::Float:
    case TValueForm::DateTime:
      Writer.PutExtended(AsNumber(Value));
      break;
    case TValueForm::Currency:
      // The amount, not its scaled integer.
      Writer.PutExtended(CurrencyToExtended(Value.AsCurrency().Scaled));
      break;
    case TValueForm::Wide:
      // The UTF-8 bytes are handed over as if they were ordinary text. GetTypedValue undoes the
      // two steps in reverse: GetString first, then DecodeUtf8Units.
      Writer.PutString(EncodeUtf8Units(Value.AsWideString()));
      break;
  }
}

TFieldValue GetTypedValue(ValueReader& Reader, TFieldType Type) {
  switch (FormOf(Type)) {
    case TValueForm::Text:
      return TFieldValue(Reader.GetString());
    case TValueForm::Integer:
      return TFieldValue(std::int64_t{Reader.GetInteger()});
    case TValueForm::Flag:
      return TFieldValue(Reader.GetFlag());
    case TValueForm::Float:
      return TFieldValue(Reader.GetExtended());
    case TValueForm::Currency: {
      // Read in 80 bits because a double's 53 cannot hold every 64-bit scaled amount. A number
      // with no currency equivalent raises the same error as a wrong tag.
      const std::optional<std::int64_t> scaled = ExtendedToCurrency(Reader.GetExtended80());
      if (!scaled) {
        RaiseInvalidPropertyValue();
      }
      return TFieldValue(TCurrency{*scaled});
    }
    case TValueForm::DateTime: {
      const double days = Reader.GetExtended();
      return days == 0.0 ? TFieldValue::Null() : TFieldValue(days);
    }
    case TValueForm::Wide: {
      auto units = DecodeUtf8Units(Reader.GetString());
      // Malformed bytes give an empty text, not null and not an error.
      return TFieldValue(units ? std::move(*units) : std::u16string());
    }
  }
  return TFieldValue::Null();
}

}  // namespace zandel
