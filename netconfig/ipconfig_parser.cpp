#include "netconfig/ipconfig_parser.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "netconfig/ipconfig_words.h"

namespace zandel {

namespace {

using ipconfig_words::TSetting;

// Blanks, tabs and control characters. No byte of a multi-byte character is
// one of them, nor a colon or a dot, so the scans below never cut one.
bool IsBlank(char C) {
  return static_cast<unsigned char>(C) <= 32;
}

std::string_view Trim(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) {
    Text.remove_prefix(1);
  }
  while (!Text.empty() && IsBlank(Text.back())) {
    Text.remove_suffix(1);
  }
  return Text;
}

bool IsIndented(std::string_view Line) {
  return !Line.empty() && IsBlank(Line.front());
}

bool IsHeader(std::string_view Line) {
  return !Line.empty() && !IsIndented(Line) && Trim(Line).ends_with(':');
}

// A further value of the setting above it. Label lines always hold blanks
// between the label and its dots; a value never does, and an IPv6 value holds
// colons, so the colon cannot tell the two apart.
bool IsContinuation(std::string_view Line) {
  const std::string_view word = Trim(Line);
  return IsIndented(Line) && !word.empty() && std::none_of(word.begin(), word.end(), IsBlank);
}

// The name of the connection whose section the line opens, if it opens one.
std::optional<std::string_view> ConnectionName(std::string_view Line) {
  if (!IsHeader(Line)) {
    return std::nullopt;
  }
  for (const std::string_view kind : ipconfig_words::ConnectionKinds) {
    if (Line.size() <= kind.size() || !Line.starts_with(kind) ||
        (Line[kind.size()] != ' ' && Line[kind.size()] != ':')) {
      continue;
    }
    const std::size_t colon = Line.find(':', kind.size());
    const std::size_t start = std::min(kind.size() + 1, colon);
    return Line.substr(start, colon - start);
  }
  return std::nullopt;
}

// The setting a line's label names. The label is matched at its end and after
// a blank or a hyphen, so "Autoconfiguration IPv4 Address" is an address but
// "Link-local IPv6 Address" and "DNS Suffix" are nothing; a match that starts
// after a blank also starts on a whole character.
std::optional<TSetting> SettingOf(std::string_view Line) {
  if (!IsIndented(Line) || IsContinuation(Line)) {
    return std::nullopt;
  }
  const std::size_t colon = Line.find(':');
  if (colon == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view label = Line.substr(0, colon);
  while (!label.empty() && (IsBlank(label.back()) || label.back() == '.')) {
    label.remove_suffix(1);
  }
  for (const auto& [text, setting] : ipconfig_words::Labels) {
    if (label.size() <= text.size() || !label.ends_with(text)) {
      continue;
    }
    const char before = label[label.size() - text.size() - 1];
    if (before == ' ' || before == '-') {
      return setting;
    }
  }
  return std::nullopt;
}

// The IPv4 address a value begins with, without the state that may follow it
// ("(Preferred)", "(기본 설정)"); empty when the value is no IPv4 address.
std::string_view Ipv4Of(std::string_view Value) {
  Value = Trim(Value);
  std::size_t end = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (end >= Value.size() || Value[end] != '.') {
        return {};
      }
      ++end;
    }
    int number = 0;
    std::size_t digits = 0;
    while (end < Value.size() && digits < 4 && Value[end] >= '0' && Value[end] <= '9') {
      number = number * 10 + (Value[end] - '0');
      ++digits;
      ++end;
    }
    if (digits == 0 || digits > 3 || number > 255) {
      return {};
    }
  }
  if (end < Value.size() && Value[end] != '(' && !IsBlank(Value[end])) {
    return {};
  }
  return Value.substr(0, end);
}

// The first two IPv4 addresses of the setting on line Index: its own value,
// then the lines that continue it. The empty lines that follow each line of
// output ending CR CR LF are passed over.
std::vector<std::string_view> Ipv4Values(const TIpconfigLines& Lines, std::size_t Index) {
  std::vector<std::string_view> values;
  const std::string_view line = Lines[Index];
  const std::string_view own = Ipv4Of(line.substr(line.find(':') + 1));
  if (!own.empty()) {
    values.push_back(own);
  }
  for (std::size_t i = Index + 1; i < Lines.size() && values.size() < 2; ++i) {
    if (Trim(Lines[i]).empty()) {
      continue;
    }
    if (!IsContinuation(Lines[i])) {
      break;
    }
    const std::string_view further = Ipv4Of(Lines[i]);
    if (!further.empty()) {
      values.push_back(further);
    }
  }
  return values;
}

void SetBoxes(TCurrentSettings& Boxes, TSetting Setting,
              const std::vector<std::string_view>& Values) {
  auto value = [&Values](std::size_t N) {
    return N < Values.size() ? std::string(Values[N]) : std::string();
  };
  switch (Setting) {
    case TSetting::Address:
      Boxes.Address = value(0);
      break;
    case TSetting::Mask:
      Boxes.Mask = value(0);
      break;
    case TSetting::Gateway:
      Boxes.Gateway = value(0);
      break;
    case TSetting::Dns:
      Boxes.Dns1 = value(0);
      Boxes.Dns2 = value(1);
      break;
  }
}

struct TSection {
  std::size_t Begin;
  std::size_t End;
};

// The lines of the named connection's section, up to the next header.
std::optional<TSection> SectionOf(const TIpconfigLines& Lines, std::string_view Connection) {
  if (Connection.empty()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (ConnectionName(Lines[i]) != Connection) {
      continue;
    }
    std::size_t end = i + 1;
    while (end < Lines.size() && !IsHeader(Lines[end])) {
      ++end;
    }
    return TSection{i + 1, end};
  }
  return std::nullopt;
}

}  // namespace

TIpconfigLines SplitIpconfigLines(std::string_view Text) {
  TIpconfigLines lines;
  lines.reserve(static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '\n')) + 1);
  // The next CR and the next LF, each looked for again only once passed: two
  // byte searches over the text instead of a test of every byte.
  std::size_t cr = Text.find('\r');
  std::size_t lf = Text.find('\n');
  std::size_t start = 0;
  while (cr != std::string_view::npos || lf != std::string_view::npos) {
    const std::size_t end = std::min(cr, lf);
    lines.emplace_back(Text.substr(start, end - start));
    start = end == cr && lf == end + 1 ? end + 2 : end + 1;
    if (cr < start) {
      cr = Text.find('\r', start);
    }
    if (lf < start) {
      lf = Text.find('\n', start);
    }
  }
  if (start < Text.size()) {
    lines.emplace_back(Text.substr(start));
  }
  return lines;
}

std::vector<std::string> ParseConnectionNames(const TIpconfigLines& Lines) {
  std::vector<std::string> names;
  for (const std::string_view line : Lines) {
    if (const auto name = ConnectionName(line)) {
      names.emplace_back(*name);
    }
  }
  return names;
}

TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, TCurrentSettings Present) {
  // Each box ends with the last setting of its kind, so the lines are read
  // from the end, each kind's first find counting, until every kind is found.
  std::array<bool, 4> seen{};
  std::size_t left = seen.size();
  for (std::size_t i = Lines.size(); i-- > 0 && left > 0;) {
    const auto setting = SettingOf(Lines[i]);
    if (!setting || seen.at(static_cast<std::size_t>(*setting))) {
      continue;
    }
    seen.at(static_cast<std::size_t>(*setting)) = true;
    --left;
    SetBoxes(Present, *setting, Ipv4Values(Lines, i));
  }
  return Present;
}

TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, std::string_view Connection,
                                      TCurrentSettings Present) {
  const std::optional<TSection> section = SectionOf(Lines, Connection);
  if (!section) {
    return ParseCurrentSettings(Lines, std::move(Present));
  }
  TCurrentSettings own;
  std::array<bool, 4> seen{};
  for (std::size_t i = section->Begin; i < section->End; ++i) {
    const auto setting = SettingOf(Lines[i]);
    if (!setting || seen.at(static_cast<std::size_t>(*setting))) {
      continue;
    }
    seen.at(static_cast<std::size_t>(*setting)) = true;
    SetBoxes(own, *setting, Ipv4Values(Lines, i));
  }
  return own;
}

}  // namespace zandel
