/*
 * Turns profile records into JSON or CSV text and back. On import, the text loses its byte-order
 * mark, goes through the parser for its format, and is then mapped by field name onto the fixed
 * order of ExchangeFieldNames. Both paths turn parser errors into TImportError and apply the same
 * name check, so a caller handles one kind of error whichever format was read. Results are
 * returned only once every record has passed.
 */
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
  // Tracks which fields were seen; an empty value cannot show this, since a field may be given as
  // empty text and then repeated.
  std::array<bool, ExchangeFieldCount> given{};
  for (std::size_t i = 0; i < Value.MemberNames.size(); ++i) {
    const std::string& name = Value.MemberNames[i];
    const TJsonValue& member = Value.MemberValues[i];
    const std::optional<std::size_t> index = FieldIndex(name);
    if (!index) {
      // Faults in a member carry the line where its object starts, not the member's own line.
      throw TImportError(Value.Line, TImportFault::UnknownField, name);
    }
    if (given[*index]) {
      throw TImportError(Value.Line, TImportFault::RepeatedField, name);
    }
    // Numbers, booleans and null are refused, not converted to text.
    if (member.Kind != TJsonValue::TKind::String) {
      throw TImportError(Value.Line, TImportFault::NotAText, name);
    }
    given[*index] = true;
    record.Values[*index] = member.Text;
  }
  CheckName(record);
  return record;
}

std::vector<TImportedRecord> JsonImport(std::string_view Text) {
  TJsonValue document;
  try {
    document = ParseJson(Text);
  } catch (const TJsonSyntaxError& error) {
    throw TImportError(error.Line, TImportFault::Syntax);
  }
  std::vector<TImportedRecord> records;
  if (document.Kind == TJsonValue::TKind::Object) {
    records.push_back(JsonImportRecord(document));
  } else if (document.Kind == TJsonValue::TKind::Array) {
    for (const TJsonValue& item : document.Items) {
      records.push_back(JsonImportRecord(item));
    }
  } else {
    throw TImportError(document.Line, TImportFault::NotAList);
  }
  return records;
}

std::vector<TImportedRecord> CsvImport(std::string_view Text) {
  std::vector<TCsvRecord> rows;
  try {
    rows = ParseCsv(Text);
  } catch (const TCsvSyntaxError& error) {
    throw TImportError(error.Line, TImportFault::Syntax);
  }
  // Text without records, even without a header, imports as nothing and is not a fault.
  if (rows.empty()) {
    return {};
  }
  const TCsvRecord& header = rows.front();
  std::vector<std::size_t> columns;
  for (const std::string& name : header.Fields) {
    const std::optional<std::size_t> index = FieldIndex(name);
    if (!index) {
      throw TImportError(header.Line, TImportFault::UnknownField, name);
    }
    if (std::find(columns.begin(), columns.end(), *index) != columns.end()) {
      throw TImportError(header.Line, TImportFault::RepeatedField, name);
    }
    columns.push_back(*index);
  }
  if (std::find(columns.begin(), columns.end(), 0) == columns.end()) {
    throw TImportError(header.Line, TImportFault::NoNameColumn);
  }

  std::vector<TImportedRecord> records;
  for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
    // This check must come before the copy below, which indexes the row by the header's column
    // count.
    if (row->Fields.size() != columns.size()) {
      throw TImportError(row->Line, TImportFault::FieldCount);
    }
    TImportedRecord record;
    record.Line = row->Line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      record.Values[columns[i]] = row->Fields[i];
    }
    CheckName(record);
    records.push_back(std::move(record));
  }
  return records;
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

TExchangeFormat DetectFormat(std::string_view Text) {
  Text = WithoutByteOrderMark(Text);
  // A text that is empty or all white space has no first character to judge and counts as CSV.
  const std::size_t first = Text.find_first_not_of(" \t\r\n");
  const bool json = first != std::string_view::npos && (Text[first] == '[' || Text[first] == '{');
  return json ? TExchangeFormat::Json : TExchangeFormat::Csv;
}

std::vector<TImportedRecord> ParseRecords(std::string_view Text, TExchangeFormat Format) {
  Text = WithoutByteOrderMark(Text);
  return Format == TExchangeFormat::Json ? JsonImport(Text) : CsvImport(Text);
}

}  // namespace zandel::cli
