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
using TText = std::u16string_view;

// Blanks, tabs and control characters.
bool IsBlank(char16_t C) {
  return C <= 32;
}

TText Trim(TText Text) {
  while (!Text.empty() && IsBlank(Text.front())) {
    Text.remove_prefix(1);
  }
  while (!Text.empty() && IsBlank(Text.back())) {
    Text.remove_suffix(1);
  }
  return Text;
}

bool IsIndented(TText Line) {
  return !Line.empty() && IsBlank(Line.front());
}

bool IsHeader(TText Line) {
  return !Line.empty() && !IsIndented(Line) && Trim(Line).ends_with(u':');
}

// A further value of the setting above it. Label lines always hold blanks
// between the label and its dots or its colon, or words of their own; a
// value never does, and an IPv6 value holds colons, so the colon cannot tell
// the two apart.
bool IsContinuation(TText Line) {
  const TText word = Trim(Line);
  return IsIndented(Line) && !word.empty() && std::none_of(word.begin(), word.end(), IsBlank);
}

// The name of the connection whose section the line opens, if it opens one.
std::optional<TText> ConnectionName(TText Line) {
  if (!IsHeader(Line)) {
    return std::nullopt;
  }
  for (const auto& [kind, blankBeforeColon] : ipconfig_words::ConnectionKinds) {
    if (Line.size() <= kind.size() || !Line.starts_with(kind) ||
        (Line[kind.size()] != u' ' && Line[kind.size()] != u':')) {
      continue;
    }
    const std::size_t colon = Line.find(u':', kind.size());
    const std::size_t start = std::min(kind.size() + 1, colon);
    TText name = Line.substr(start, colon - start);
    if (blankBeforeColon && name.ends_with(u' ')) {
      name.remove_suffix(1);
    }
    return name;
  }
  return std::nullopt;
}

bool IsLeader(char16_t C) {
  return IsBlank(C) || C == u'.';
}

// The setting a line's label names, with the position of the colon that
// ends the label. The label is what stands before a colon, its dots and
// blanks left out; as labels may hold colons of their own ("Knooppunttype:
// . . . :"), each colon is tried in turn until one follows a dot or a blank,
// which only the colon before the value does. The label is matched at its
// end and after a blank or a hyphen, so "Autoconfiguration IPv4 Address" is
// an address but "Link-local IPv6 Address" and "DNS Suffix" are nothing.
std::optional<std::pair<TSetting, std::size_t>> SettingOf(TText Line) {
  if (!IsIndented(Line) || IsContinuation(Line)) {
    return std::nullopt;
  }
  for (std::size_t colon = Line.find(u':'); colon != TText::npos;
       colon = Line.find(u':', colon + 1)) {
    TText label = Line.substr(0, colon);
    while (!label.empty() && IsLeader(label.back())) {
      label.remove_suffix(1);
    }
    for (const auto& [text, setting] : ipconfig_words::Labels) {
      if (label.size() <= text.size() || !label.ends_with(text)) {
        continue;
      }
      const char16_t before = label[label.size() - text.size() - 1];
      if (IsBlank(before) || before == u'-') {
        return std::pair{setting, colon};
      }
    }
    if (label.size() < colon) {
      break;
    }
  }
  return std::nullopt;
}

// The IPv4 address a value begins with, without the state that may follow it
// ("(Preferred)", "(기본 설정)"); empty when the value is no IPv4 address.
std::string Ipv4Of(TText Value) {
  Value = Trim(Value);
  std::size_t end = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (end >= Value.size() || Value[end] != u'.') {
        return {};
      }
      ++end;
    }
    int number = 0;
    std::size_t digits = 0;
    while (end < Value.size() && digits < 4 && Value[end] >= u'0' && Value[end] <= u'9') {
      number = number * 10 + (Value[end] - u'0');
      ++digits;
      ++end;
    }
    if (digits == 0 || digits > 3 || number > 255) {
      return {};
    }
  }
  if (end < Value.size() && Value[end] != u'(' && !IsBlank(Value[end])) {
    return {};
  }
  // Digits and dots alone: the same in every code page.
  return {Value.begin(), Value.begin() + static_cast<std::ptrdiff_t>(end)};
}

// The first two IPv4 addresses of the setting on line Index, whose label
// ends at Colon: its own value, then the lines that continue it. The empty
// lines that follow each line of output ending CR CR LF are passed over.
std::vector<std::string> Ipv4Values(const TReportLines& Lines, std::size_t Index,
                                    std::size_t Colon) {
  std::vector<std::string> values;
  std::string own = Ipv4Of(Lines[Index].substr(Colon + 1));
  if (!own.empty()) {
    values.push_back(std::move(own));
  }
  for (std::size_t i = Index + 1; i < Lines.size() && values.size() < 2; ++i) {
    if (Trim(Lines[i]).empty()) {
      continue;
    }
    if (!IsContinuation(Lines[i])) {
      break;
    }
    std::string further = Ipv4Of(Lines[i]);
    if (!further.empty()) {
      values.push_back(std::move(further));
    }
  }
  return values;
}

void SetBoxes(TCurrentSettings& Boxes, TSetting Setting, const std::vector<std::string>& Values) {
  auto value = [&Values](std::size_t N) { return N < Values.size() ? Values[N] : std::string(); };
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
std::optional<TSection> SectionOf(const TReportLines& Lines, TText Connection) {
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

template <typename TChar>
std::vector<std::basic_string_view<TChar>> SplitLines(std::basic_string_view<TChar> Text) {
  using TView = std::basic_string_view<TChar>;
  std::vector<TView> lines;
  lines.reserve(static_cast<std::size_t>(std::count(Text.begin(), Text.end(), TChar('\n'))) + 1);
  // The next CR and the next LF, each looked for again only once passed: two
  // searches over the text instead of a test of every character.
  std::size_t cr = Text.find(TChar('\r'));
  std::size_t lf = Text.find(TChar('\n'));
  std::size_t start = 0;
  while (cr != TView::npos || lf != TView::npos) {
    const std::size_t end = std::min(cr, lf);
    lines.emplace_back(Text.substr(start, end - start));
    start = end == cr && lf == end + 1 ? end + 2 : end + 1;
    if (cr < start) {
      cr = Text.find(TChar('\r'), start);
    }
    if (lf < start) {
      lf = Text.find(TChar('\n'), start);
    }
  }
  if (start < Text.size()) {
    lines.emplace_back(Text.substr(start));
  }
  return lines;
}

}  // namespace

TReportLines SplitReportLines(std::u16string_view Text) {
  return SplitLines(Text);
}

TIpconfigLines SplitIpconfigLines(std::string_view Text) {
  return SplitLines(Text);
}

std::vector<std::u16string> ParseConnectionNames(const TReportLines& Lines) {
  std::vector<std::u16string> names;
  for (const TText line : Lines) {
    if (const auto name = ConnectionName(line)) {
      names.emplace_back(*name);
    }
  }
  return names;
}

TCurrentSettings ParseCurrentSettings(const TReportLines& Lines, TCurrentSettings Present) {
  // Each box ends with the last setting of its kind, so the lines are read
  // from the end, each kind's first find counting, until every kind is found.
  std::array<bool, 4> seen{};
  std::size_t left = seen.size();
  for (std::size_t i = Lines.size(); i-- > 0 && left > 0;) {
    const auto setting = SettingOf(Lines[i]);
    if (!setting || seen.at(static_cast<std::size_t>(setting->first))) {
      continue;
    }
    seen.at(static_cast<std::size_t>(setting->first)) = true;
    --left;
    SetBoxes(Present, setting->first, Ipv4Values(Lines, i, setting->second));
  }
  return Present;
}

TCurrentSettings ParseCurrentSettings(const TReportLines& Lines, std::u16string_view Connection,
                                      TCurrentSettings Present) {
  const std::optional<TSection> section = SectionOf(Lines, Connection);
  if (!section) {
    return ParseCurrentSettings(Lines, std::move(Present));
  }
  // The first setting of a kind with an IPv4 value counts: Windows XP names
  // IPv6 addresses as it names the IPv4 one.
  TCurrentSettings own;
  std::array<bool, 4> seen{};
  for (std::size_t i = section->Begin; i < section->End; ++i) {
    const auto setting = SettingOf(Lines[i]);
    if (!setting || seen.at(static_cast<std::size_t>(setting->first))) {
      continue;
    }
    const std::vector<std::string> values = Ipv4Values(Lines, i, setting->second);
    if (!values.empty()) {
      seen.at(static_cast<std::size_t>(setting->first)) = true;
      SetBoxes(own, setting->first, values);
    }
  }
  return own;
}

}  // namespace zandel
