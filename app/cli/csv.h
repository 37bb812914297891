#pragma once
// Comma-separated values as RFC 4180 has them, for the exchange format:
// fields that hold a comma, a quote or a line break are quoted, with quotes
// doubled; records end in CR LF. The reader also takes LF alone and keeps the
// line each record starts on. Pure functions; safe on any thread.

#include <cstddef>
#include <functional>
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

// A record whose fields would take more than the reader was allowed to hold
// (a line of millions of commas); Line is where it starts.
class TCsvTooLarge : public std::runtime_error {
 public:
  explicit TCsvTooLarge(int AtLine) : std::runtime_error("CSV record too large"), Line(AtLine) {}
  int Line;
};

// Hands each record to Take in turn, empty lines left out, holding one at a
// time: at most Limit bytes of fields, their bookkeeping counted.
void ParseCsv(std::string_view Text, std::size_t Limit,
              const std::function<void(TCsvRecord&&)>& Take);

// One record with its CR LF.
std::string CsvLine(const std::vector<std::string>& Fields);

}  // namespace zandel::cli
