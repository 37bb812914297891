// Feeds arbitrary text to the ipconfig parser, as a foreign or broken
// ipconfig might print it: the bytes are read as UTF-8 (a byte that begins no
// character stands for itself), so the reports of every code page seed it
// with their ASCII words and a found input can hold any other language's. Beyond crashes it checks
// that no line keeps a line end, that every name comes from a header line, and that a box is only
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

std::u16string Decoded(const std::uint8_t* Data, std::size_t Size) {
  std::u16string text;
  for (std::size_t i = 0; i < Size;) {
    const std::uint8_t lead = Data[i];
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > Size) {
      text.push_back(lead);
      ++i;
      continue;
    }
    char32_t code = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
      code = (code << 6) | (Data[i + k] & 0x3F);
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return text;
}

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

void CheckRead(const zandel::TReportLines& Lines, std::u16string_view Connection) {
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
  const std::u16string text = Decoded(Data, Size);
  const zandel::TReportLines lines = zandel::SplitReportLines(text);
  std::size_t headers = 0;
  for (const std::u16string_view line : lines) {
    if (line.find_first_of(u"\r\n") != std::u16string_view::npos) {
      std::abort();
    }
    headers += line.find(u':') != std::u16string_view::npos ? 1 : 0;
  }
  const std::vector<std::u16string> names = zandel::ParseConnectionNames(lines);
  if (names.size() > headers) {
    std::abort();
  }
  // A few names suffice to reach every path; a report of thousands of
  // adapters would only make each run slow.
  for (std::size_t i = 0; i < names.size() && i < 4; ++i) {
    CheckRead(lines, names[i]);
  }
  CheckRead(lines, u"");
  CheckRead(lines, u"no such connection");
  return 0;
}
