#pragma once
// Comma-separated values as RFC 4180 has them, for the exchange format:
// fields that hold a comma, a quote or a line break are quoted, with quotes
// doubled; records end in CR LF. The reader also takes LF alone and keeps the
// line each record starts on. Pure functions; safe on any thread.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::cli {

struct TCsvRecord {
  int Line = 1;
  std::vector<std::string> Fields;
};

// A quote inside an unquoted field, text after a closing quote, or a quoted
// field that never ends; Line is where the record starts.
class TCsvSyntaxError : public std::runtime_error {
 public:
  explicit TCsvSyntaxError(int AtLine) : std::runtime_error("CSV syntax"), Line(AtLine) {}
  int Line;
};

// Every record, empty lines left out.
std::vector<TCsvRecord> ParseCsv(std::string_view Text);

// One record with its CR LF.
std::string CsvLine(const std::vector<std::string>& Fields);

}  // namespace zandel::cli
