#include "netconfig/ipconfig_parser.h"

#include <cstddef>

namespace zandel {

namespace {

constexpr std::string_view AdapterLabel = "Ethernet adapter";
constexpr std::string_view AddressLabel = "IP Address";
constexpr std::string_view MaskLabel = "Subnet Mask";
constexpr std::string_view GatewayLabel = "Default Gateway";
constexpr std::string_view DnsLabel = "DNS Servers";

// The name starts right after "Ethernet adapter " when the line begins with
// the label, and at that same offset wherever the label stands.
constexpr std::size_t NameStart = AdapterLabel.size() + 1;

bool Contains(std::string_view Line, std::string_view Label) {
  return Line.find(Label) != std::string_view::npos;
}

// Everything from two past the first colon: the colon and the blank after it
// are skipped, trailing blanks stay. Without a colon the line loses its first
// character, as if the colon stood just before the line.
std::string ValueOf(std::string_view Line) {
  const std::size_t colon = Line.find(':');
  const std::size_t start = colon == std::string_view::npos ? 1 : colon + 2;
  if (start >= Line.size()) {
    return {};
  }
  return std::string(Line.substr(start));
}

// Bytes up to 32 go, blanks and control characters alike; bytes of a
// multi-byte character are above 127 and stay.
std::string_view Trim(std::string_view Text) {
  auto isSpace = [](char C) { return static_cast<unsigned char>(C) <= 32; };
  while (!Text.empty() && isSpace(Text.front())) {
    Text.remove_prefix(1);
  }
  while (!Text.empty() && isSpace(Text.back())) {
    Text.remove_suffix(1);
  }
  return Text;
}

}  // namespace

std::vector<std::string> SplitIpconfigLines(std::string_view Text) {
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
    i += (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < Text.size()) {
    lines.emplace_back(Text.substr(start));
  }
  return lines;
}

std::vector<std::string> ParseConnectionNames(const std::vector<std::string>& Lines) {
  std::vector<std::string> names;
  for (const std::string& line : Lines) {
    if (!Contains(line, AdapterLabel)) {
      continue;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon <= NameStart) {
      names.emplace_back();
    } else {
      names.push_back(line.substr(NameStart, colon - NameStart));
    }
  }
  return names;
}

TCurrentSettings ParseCurrentSettings(const std::vector<std::string>& Lines,
                                      TCurrentSettings Present) {
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    if (Contains(line, AddressLabel)) {
      Present.Address = ValueOf(line);
    }
    if (Contains(line, MaskLabel)) {
      Present.Mask = ValueOf(line);
    }
    if (Contains(line, GatewayLabel)) {
      Present.Gateway = ValueOf(line);
    }
    if (Contains(line, DnsLabel)) {
      Present.Dns1 = ValueOf(line);
      // ipconfig prints the second server on a line of its own, and its
      // redirected lines end CR CR LF, so that line stands two below.
      const std::string_view second = i + 2 < Lines.size() ? Trim(Lines[i + 2]) : "";
      const bool isAddress = !second.empty() && second.front() >= '0' && second.front() <= '9';
      Present.Dns2 = isAddress ? std::string(second) : std::string();
    }
  }
  return Present;
}

}  // namespace zandel
