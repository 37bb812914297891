#pragma once
// A small JSON reader and the writing of JSON strings, for the exchange
// format. The reader takes UTF-8 text and keeps, for every value, the line
// it starts on, so an import can say where a bad record stands. Pure
// functions; safe on any thread.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::cli {

struct TJsonValue {
  enum class TKind { Null, Boolean, Number, String, Array, Object };
  TKind Kind = TKind::Null;
  int Line = 1;
  bool Boolean = false;
  // A string's UTF-8 text, or a number as written.
  std::string Text;
  std::vector<TJsonValue> Items;
  // An object's members in written order, names and values side by side.
  std::vector<std::string> MemberNames;
  std::vector<TJsonValue> MemberValues;
};

// Malformed text; Line is where the reader stopped.
class TJsonSyntaxError : public std::runtime_error {
 public:
  explicit TJsonSyntaxError(int AtLine) : std::runtime_error("JSON syntax"), Line(AtLine) {}
  int Line;
};

// One value with nothing but white space around it. Arrays and objects may
// nest at most 64 deep, so hostile input cannot exhaust the stack.
TJsonValue ParseJson(std::string_view Text);

// A value that would take more than the reader was allowed to hold; Line is
// where the reader stood.
class TJsonTooLarge : public std::runtime_error {
 public:
  explicit TJsonTooLarge(int AtLine) : std::runtime_error("JSON value too large"), Line(AtLine) {}
  int Line;
};

// The records of a document one at a time, so that no more than one is
// held: each item of an array, or an object alone, goes to Take, and may
// hold at most Limit bytes (values, texts and their bookkeeping counted).
// Any other value is returned instead, for its kind and line. The whole text
// is checked first, so a syntax error anywhere is the error raised.
std::optional<TJsonValue> ParseJsonItems(std::string_view Text, std::size_t Limit,
                                         const std::function<void(TJsonValue&&)>& Take);

// Text (UTF-8) as a JSON string: quoted, with quotes, backslashes and control
// characters escaped.
std::string JsonString(std::string_view Text);

}  // namespace zandel::cli
