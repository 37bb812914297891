#pragma once
// How an error message is shown, by the window's error box and by
// zandel-cli alike.

#include <string>
#include <string_view>

namespace zandel {

// The message with a full stop added unless it ends in one.
std::string WithFullStop(std::string_view Message);

}  // namespace zandel
