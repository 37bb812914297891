#include "app/cli/csv.h"

namespace zandel::cli {

void ParseCsv(std::string_view Text, std::size_t Limit,
              const std::function<void(TCsvRecord&&)>& Take) {
  std::size_t at = 0;
  int line = 1;
  const auto atLineEnd = [&] { return at < Text.size() && (Text[at] == '\n' || Text[at] == '\r'); };
  // Takes CR LF, CR or LF.
  const auto skipLineEnd = [&] {
    if (Text[at] == '\r' && at + 1 < Text.size() && Text[at + 1] == '\n') {
      ++at;
    }
    ++at;
    ++line;
  };

  while (at < Text.size()) {
    if (atLineEnd()) {
      skipLineEnd();
      continue;
    }
    TCsvRecord record;
    record.Line = line;
    std::size_t held = 0;
    for (;;) {
      std::string field;
      if (at < Text.size() && Text[at] == '"') {
        ++at;
        for (;;) {
          if (at >= Text.size()) {
            throw TCsvSyntaxError(record.Line);
          }
          if (Text[at] == '"') {
            if (at + 1 < Text.size() && Text[at + 1] == '"') {
              field += '"';
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          if (Text[at] == '\n' ||
              (Text[at] == '\r' && (at + 1 == Text.size() || Text[at + 1] != '\n'))) {
            ++line;
          }
          field += Text[at++];
        }
        if (at < Text.size() && Text[at] != ',' && !atLineEnd()) {
          throw TCsvSyntaxError(record.Line);
        }
      } else {
        while (at < Text.size() && Text[at] != ',' && !atLineEnd()) {
          if (Text[at] == '"') {
            throw TCsvSyntaxError(record.Line);
          }
          field += Text[at++];
        }
      }
      held += sizeof(std::string) + field.size();
      if (held > Limit) {
        throw TCsvTooLarge(record.Line);
      }
      record.Fields.push_back(std::move(field));
      if (at < Text.size() && Text[at] == ',') {
        ++at;
        continue;
      }
      break;
    }
    Take(std::move(record));
    if (at < Text.size()) {
      skipLineEnd();
    }
  }
}

std::string CsvLine(const std::vector<std::string>& Fields) {
  std::string line;
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    if (i > 0) {
      line += ',';
    }
    const std::string& field = Fields[i];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line += '"';
    for (const char c : field) {
      line += c;
      if (c == '"') {
        line += '"';
      }
    }
    line += '"';
  }
  return line + "\r\n";
}

}  // namespace zandel::cli
