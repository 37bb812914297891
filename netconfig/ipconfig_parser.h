#pragma once
// Reads the connection names and the settings in force out of the text that
// ipconfig prints. Pure functions of the lines: no OS call, safe on any thread.

#include <string>
#include <string_view>
#include <vector>

namespace zandel {

// The five address boxes of the window, as texts.
struct TCurrentSettings {
  std::string Address;
  std::string Mask;
  std::string Gateway;
  std::string Dns1;
  std::string Dns2;

  bool operator==(const TCurrentSettings&) const = default;
};

// Breaks at CR LF, at a lone CR and at a lone LF, so a line that ends CR CR LF
// is followed by an empty line; a break at the very end starts no further
// line. Lines break only where the text ends them: a long line stays whole
// instead of wrapping where a narrow text box would wrap it, so what is
// parsed does not depend on a font or a box width.
std::vector<std::string> SplitIpconfigLines(std::string_view Text);

// One name per line that carries "Ethernet adapter", in line order, empty
// names included.
std::vector<std::string> ParseConnectionNames(const std::vector<std::string>& Lines);

// Present is what the boxes hold now; a box that no line names keeps it.
TCurrentSettings ParseCurrentSettings(const std::vector<std::string>& Lines,
                                      TCurrentSettings Present);

}  // namespace zandel
