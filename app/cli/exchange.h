#pragma once
// The exchange formats of zandel-cli's export and import: JSON (an array of
// objects) and CSV (a header naming the columns, then one record per line),
// both UTF-8, each profile by the seven names below. An import is parsed and
// checked whole before anything is stored, and a fault names the line of
// the record it was found in. Pure functions; safe on any thread.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::cli {

inline constexpr std::size_t ExchangeFieldCount = 7;
inline constexpr std::array<std::string_view, ExchangeFieldCount> ExchangeFieldNames = {
    "name", "connection", "address", "mask", "gateway", "dns1", "dns2"};

// A profile's values in the order of ExchangeFieldNames, UTF-8. A value
// without text (null) comes only from a profile file made elsewhere.
using TExchangeRecord = std::array<std::optional<std::string>, ExchangeFieldCount>;

enum class TExchangeFormat { Json, Csv };

// One object on one line, in field order; null stays null.
std::string JsonRecord(const TExchangeRecord& Record);
// The whole export: "[", one record a line, "]"; CSV with its header first
// (null written as an empty field).
std::string ExportRecords(const std::vector<TExchangeRecord>& Records, TExchangeFormat Format);

enum class TImportFault {
  Syntax,         // not well-formed JSON or CSV
  NotAList,       // JSON that is neither an array of records nor one record
  NotARecord,     // an array item that is not an object
  UnknownField,   // Field names no profile field
  RepeatedField,  // Field given twice in one record or header
  NotAText,       // Field's value is not a string
  NoName,         // the profile name is missing or empty
  NoNameColumn,   // a CSV header without the column "name"
  FieldCount,     // a CSV record with more or fewer fields than the header
  Utf16Json,      // JSON in UTF-16, which is not read
  TooLarge,       // more than an import may hold (ImportMemoryLimit)
};

class TImportError : public std::runtime_error {
 public:
  TImportError(int AtLine, TImportFault Kind, std::string FieldName = {})
      : std::runtime_error("import"), Line(AtLine), Fault(Kind), Field(std::move(FieldName)) {}
  int Line;
  TImportFault Fault;
  std::string Field;  // UTF-8
};

struct TImportedRecord {
  int Line = 1;
  // In the order of ExchangeFieldNames; a field not given is empty.
  std::array<std::string, ExchangeFieldCount> Values;
};

// What an import of a file of TextSize bytes may hold, as the profile file's
// loader allows: 48 MiB and 6 times the file. A file of a million one-letter
// records or of a line of commas fails with TooLarge instead of taking
// gigabytes.
std::size_t ImportMemoryLimit(std::size_t TextSize);

// JSON when the first character after a byte-order mark and white space
// opens an array or an object, when the text is UTF-16 (a byte-order mark
// or the zero bytes of ASCII in UTF-16), or when it is one JSON string and
// nothing else that is no CSV header; CSV otherwise.
TExchangeFormat DetectFormat(std::string_view Text);

// Hands every record of Text to Take, in order, holding one at a time; the
// first fault is raised, a syntax fault before any other. A UTF-8
// byte-order mark at the start is skipped; a null value is an empty text,
// as export writes a field without text.
void ParseRecords(std::string_view Text, TExchangeFormat Format,
                  const std::function<void(TImportedRecord&&)>& Take);

}  // namespace zandel::cli
