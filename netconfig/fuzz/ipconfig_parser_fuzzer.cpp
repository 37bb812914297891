// Feeds arbitrary bytes to the ipconfig parser, as a foreign or broken
// ipconfig might print them. Beyond crashes it checks that no line keeps a
// line end, that every name comes from a header line, and that a box is only
// ever given an IPv4 address or the empty text: for each listed connection,
// for the empty name and for a name the report does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "netconfig/ipconfig_parser.h"

namespace {

bool IsIpv4OrEmpty(std::string_view Text) {
  if (Text.empty()) {
    return true;
  }
  int dots = 0;
  for (const char c : Text) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3 && Text.size() <= 15;
}

// A box either kept what it held or took an address.
void CheckBox(std::string_view Box, std::string_view Before) {
  if (Box != Before && !IsIpv4OrEmpty(Box)) {
    std::abort();
  }
}

void CheckRead(const zandel::TIpconfigLines& Lines, std::string_view Connection) {
  const zandel::TCurrentSettings before{"a", "m", "g", "d1", "d2"};
  const zandel::TCurrentSettings read = zandel::ParseCurrentSettings(Lines, Connection, before);
  CheckBox(read.Address, before.Address);
  CheckBox(read.Mask, before.Mask);
  CheckBox(read.Gateway, before.Gateway);
  CheckBox(read.Dns1, before.Dns1);
  CheckBox(read.Dns2, before.Dns2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const zandel::TIpconfigLines lines = zandel::SplitIpconfigLines(text);
  std::size_t headers = 0;
  for (const std::string_view line : lines) {
    if (line.find_first_of("\r\n") != std::string_view::npos) {
      std::abort();
    }
    headers += line.find(':') != std::string_view::npos ? 1 : 0;
  }
  const std::vector<std::string> names = zandel::ParseConnectionNames(lines);
  if (names.size() > headers) {
    std::abort();
  }
  // A few names suffice to reach every path; a report of thousands of
  // adapters would only make each run slow.
  for (std::size_t i = 0; i < names.size() && i < 4; ++i) {
    CheckRead(lines, names[i]);
  }
  CheckRead(lines, "");
  CheckRead(lines, "no such connection");
  return 0;
}
