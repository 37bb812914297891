#pragma once
// How a multi-line box cuts its text into lines before wrapping: the same line
// ends as ipconfig's text is read with (CR LF, a lone CR, a lone LF; a final
// line end starts no further line), so the box shows the lines the parser
// sees, each then wrapped at the box's width.

#include <string>
#include <string_view>
#include <vector>

#include "netconfig/ipconfig_parser.h"

namespace zandel {

inline std::vector<std::string> SplitMemoLines(std::string_view Text) {
  const TIpconfigLines lines = SplitIpconfigLines(Text);
  return {lines.begin(), lines.end()};
}

}  // namespace zandel
