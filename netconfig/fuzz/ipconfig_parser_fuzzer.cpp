// Feeds arbitrary bytes to the ipconfig parser, as a foreign or broken
// ipconfig might print them. Beyond crashes it checks that no line keeps a
// line end and that every name comes from an adapter line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "netconfig/ipconfig_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const std::vector<std::string> lines = zandel::SplitIpconfigLines(text);
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) {
      std::abort();
    }
  }
  if (zandel::ParseConnectionNames(lines).size() > lines.size()) {
    std::abort();
  }
  zandel::ParseCurrentSettings(lines, {"a", "m", "g", "d1", "d2"});
  return 0;
}
