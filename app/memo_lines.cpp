/*
 * Scans the text once and copies out each line without its line end; an empty line is kept, while
 * empty text gives no lines.
 */
#include "app/memo_lines.h"

namespace zandel {

std::vector<std::string> SplitMemoLines(std::string_view Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < Text.size()) {
    const char c = Text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(Text.substr(start, i - start));
    // CR LF is skipped as one end, so "a\r\nb" gives "a" and "b" with no empty line between.
    i += (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < Text.size()) {
    lines.emplace_back(Text.substr(start));
  }
  return lines;
}

}  // namespace zandel
