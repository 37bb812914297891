#include "app/cli/exchange.h"

#include <algorithm>

#include "app/cli/csv.h"
#include "app/cli/json.h"

namespace zandel::cli {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view Text) {
  if (Text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
    Text.remove_prefix(ByteOrderMark.size());
  }
  return Text;
}

// The match is exact, including case: "dns1" gives 5, while "DNS1" gives nothing and is reported
// as an unknown field.
std::optional<std::size_t> FieldIndex(std::string_view Name) {
  const auto* found = std::find(ExchangeFieldNames.begin(), ExchangeFieldNames.end(), Name);
  if (found == ExchangeFieldNames.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - ExchangeFieldNames.begin());
}

// Relies on "name" being entry 0 of ExchangeFieldNames. Values start out empty, so a field that
// was never given fails just like an empty one.
void CheckName(const TImportedRecord& Record) {
  if (Record.Values[0].empty()) {
    throw TImportError(Record.Line, TImportFault::NoName);
  }
}

TImportedRecord JsonImportRecord(const TJsonValue& Value) {
  if (Value.Kind != TJsonValue::TKind::Object) {
    throw TImportError(Value.Line, TImportFault::NotARecord);
  }
  TImportedRecord record;
  record.Line = Value.Line;
  std::array<bool, ExchangeFieldCount> given{};
  for (std::size_t i = 0; i < Value.MemberNames.size(); ++i) {
    const std::string& name = Value.MemberNames[i];
    const TJsonValue& member = Value.MemberValues[i];
    const std::optional<std::size_t> index = FieldIndex(name);
    if (!index) {
      throw TImportError(Value.Line, TImportFault::UnknownField, name);
    }
    if (given[*index]) {
      throw TImportError(Value.Line, TImportFault::RepeatedField, name);
    }
    if (member.Kind != TJsonValue::TKind::String && member.Kind != TJsonValue::TKind::Null) {
      throw TImportError(Value.Line, TImportFault::NotAText, name);
    }
    given[*index] = true;
    record.Values[*index] = member.Text;  // empty for null
  }
  CheckName(record);
  return record;
}

// UTF-16 of text that starts in ASCII, with or without its byte-order mark.
bool IsUtf16(std::string_view Text) {
  if (Text.starts_with("\xFF\xFE") || Text.starts_with("\xFE\xFF")) {
    return true;
  }
  return Text.size() >= 2 && ((Text[0] == '\0') != (Text[1] == '\0'));
}

void JsonImport(std::string_view Text, const std::function<void(TImportedRecord&&)>& Take) {
  if (IsUtf16(Text)) {
    throw TImportError(1, TImportFault::Utf16Json);
  }
  std::optional<TJsonValue> other;
  try {
    // One record is small: a quarter of the bound leaves room for the
    // records already taken and for the growth of the one being read.
    other = ParseJsonItems(Text, ImportMemoryLimit(Text.size()) / 4,
                           [&](TJsonValue&& Item) { Take(JsonImportRecord(Item)); });
  } catch (const TJsonSyntaxError& error) {
    throw TImportError(error.Line, TImportFault::Syntax);
  } catch (const TJsonTooLarge& error) {
    throw TImportError(error.Line, TImportFault::TooLarge);
  }
  if (other) {
    throw TImportError(other->Line, TImportFault::NotAList);
  }
}

void CsvImport(std::string_view Text, const std::function<void(TImportedRecord&&)>& Take) {
  // As for JSON: one record a small part of the bound.
  const std::size_t limit = ImportMemoryLimit(Text.size()) / 4;
  const auto rows = [&](const std::function<void(TCsvRecord &&)>& Row) {
    try {
      ParseCsv(Text, limit, Row);
    } catch (const TCsvSyntaxError& error) {
      throw TImportError(error.Line, TImportFault::Syntax);
    } catch (const TCsvTooLarge& error) {
      throw TImportError(error.Line, TImportFault::TooLarge);
    }
  };
  // Read through once for the syntax alone, so that its fault comes first.
  rows([](TCsvRecord&&) {});

  bool header = true;
  std::vector<std::size_t> columns;
  rows([&](TCsvRecord&& Row) {
    if (header) {
      header = false;
      for (const std::string& name : Row.Fields) {
        const std::optional<std::size_t> index = FieldIndex(name);
        if (!index) {
          throw TImportError(Row.Line, TImportFault::UnknownField, name);
        }
        if (std::find(columns.begin(), columns.end(), *index) != columns.end()) {
          throw TImportError(Row.Line, TImportFault::RepeatedField, name);
        }
        columns.push_back(*index);
      }
      if (std::find(columns.begin(), columns.end(), 0) == columns.end()) {
        throw TImportError(Row.Line, TImportFault::NoNameColumn);
      }
      return;
    }
    if (Row.Fields.size() != columns.size()) {
      throw TImportError(Row.Line, TImportFault::FieldCount);
    }
    TImportedRecord record;
    record.Line = Row.Line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      record.Values[columns[i]] = std::move(Row.Fields[i]);
    }
    CheckName(record);
    Take(std::move(record));
  });
}

}  // namespace

std::string JsonRecord(const TExchangeRecord& Record) {
  std::string line = "{";
  for (std::size_t i = 0; i < ExchangeFieldCount; ++i) {
    if (i > 0) {
      line += ", ";
    }
    line += JsonString(ExchangeFieldNames[i]) + ": ";
    // Keeps a missing value apart from an empty one: null against "". The CSV export writes both
    // as an empty field.
    line += Record[i] ? JsonString(*Record[i]) : "null";
  }
  return line + "}";
}

std::string ExportRecords(const std::vector<TExchangeRecord>& Records, TExchangeFormat Format) {
  std::string text;
  if (Format == TExchangeFormat::Json) {
    text = "[";
    for (std::size_t i = 0; i < Records.size(); ++i) {
      // The comma goes before each record but the first, so none trails the last one. With no
      // records the result is "[]" and a line feed.
      text += (i == 0 ? "\n  " : ",\n  ") + JsonRecord(Records[i]);
    }
    return text + (Records.empty() ? "]\n" : "\n]\n");
  }
  text = CsvLine(std::vector<std::string>(ExchangeFieldNames.begin(), ExchangeFieldNames.end()));
  for (const TExchangeRecord& record : Records) {
    std::vector<std::string> fields;
    for (const std::optional<std::string>& value : record) {
      fields.push_back(value.value_or(std::string()));
    }
    text += CsvLine(fields);
  }
  return text;
}

std::size_t ImportMemoryLimit(std::size_t TextSize) {
  constexpr std::size_t Allowance = std::size_t{48} << 20;
  constexpr std::size_t Factor = 6;
  return Allowance + Factor * TextSize;
}

TExchangeFormat DetectFormat(std::string_view Text) {
  if (IsUtf16(Text)) {
    return TExchangeFormat::Json;
  }
  Text = WithoutByteOrderMark(Text);
  const std::size_t first = Text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return TExchangeFormat::Csv;
  }
  if (Text[first] == '[' || Text[first] == '{') {
    return TExchangeFormat::Json;
  }
  if (Text[first] == '"') {
    // One quoted word alone is a CSV header when it names a column.
    try {
      const TJsonValue value = ParseJson(Text);
      return FieldIndex(value.Text) ? TExchangeFormat::Csv : TExchangeFormat::Json;
    } catch (const TJsonSyntaxError&) {
    }
  }
  return TExchangeFormat::Csv;
}

void ParseRecords(std::string_view Text, TExchangeFormat Format,
                  const std::function<void(TImportedRecord&&)>& Take) {
  Text = WithoutByteOrderMark(Text);
  if (Format == TExchangeFormat::Json) {
    JsonImport(Text, Take);
  } else {
    CsvImport(Text, Take);
  }
}

}  // namespace zandel::cli
