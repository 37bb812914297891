// The report as ANSI text, read through the UTF-16 reader: the lines are
// converted here, once, and the names found converted back, which leaves
// text valid in the code page as it was.

#include <string>
#include <utility>

#include "netconfig/ipconfig_parser.h"

namespace zandel {

namespace {

// The lines as one UTF-16 text, each ended by LF, with its own lines. A
// character never spans a line end, so converting the lines together is
// converting each alone.
struct TReport {
  std::u16string Text;
  TReportLines Lines;

  TReport(const TIpconfigLines& Ansi, int CodePage) {
    std::string joined;
    for (const std::string_view line : Ansi) {
      joined.append(line).push_back('\n');
    }
    Text = platform::ToUtf16(joined, CodePage);
    Lines = SplitReportLines(Text);
  }
  TReport(const TReport&) = delete;
  TReport& operator=(const TReport&) = delete;
};

}  // namespace

std::vector<std::string> ParseConnectionNames(const TIpconfigLines& Lines, int CodePage) {
  std::vector<std::string> names;
  for (const std::u16string& name : ParseConnectionNames(TReport(Lines, CodePage).Lines)) {
    names.push_back(platform::FromUtf16(name, CodePage));
  }
  return names;
}

TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, TCurrentSettings Present,
                                      int CodePage) {
  return ParseCurrentSettings(TReport(Lines, CodePage).Lines, std::move(Present));
}

TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, std::string_view Connection,
                                      TCurrentSettings Present, int CodePage) {
  return ParseCurrentSettings(TReport(Lines, CodePage).Lines,
                              platform::ToUtf16(Connection, CodePage), std::move(Present));
}

}  // namespace zandel
