#pragma once
// How a multi-line box cuts its text into lines before wrapping: a line ends
// at each CR LF pair and at each other CR and each other LF. A final line end
// starts no further line.

#include <string>
#include <string_view>
#include <vector>

namespace zandel {

std::vector<std::string> SplitMemoLines(std::string_view Text);

}  // namespace zandel
