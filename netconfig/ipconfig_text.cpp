// The report as ANSI text, read through the UTF-16 reader: the lines are
// converted here, once, and the names found converted back, which leaves
// text valid in the code page as it was.

#include <string>
#include <utility>

#include "netconfig/ipconfig_parser.h"

namespace zandel {

namespace {

// The lines as one text, each ended by LF. A character never spans a line
// end, so converting the lines together is converting each alone.
std::string Joined(const TIpconfigLines& Lines) {
  std::string joined;
  for (const std::string_view line : Lines) {
    joined.append(line).push_back('\n');
  }
  return joined;
}

}  // namespace

TIpconfigReport::TIpconfigReport(const TIpconfigLines& Lines, int CodePage)
    : FCodePage(CodePage),
      FText(platform::ToUtf16(Joined(Lines), CodePage)),
      FLines(SplitReportLines(FText)) {}

std::vector<std::string> TIpconfigReport::ConnectionNames() const {
  std::vector<std::string> names;
  for (const std::u16string& name : ParseConnectionNames(FLines)) {
    names.push_back(platform::FromUtf16(name, FCodePage));
  }
  return names;
}

TCurrentSettings TIpconfigReport::CurrentSettings(TCurrentSettings Present) const {
  return ParseCurrentSettings(FLines, std::move(Present));
}

TCurrentSettings TIpconfigReport::CurrentSettings(std::string_view Connection,
                                                  TCurrentSettings Present) const {
  return ParseCurrentSettings(FLines, platform::ToUtf16(Connection, FCodePage), std::move(Present));
}

std::vector<std::string> ParseConnectionNames(const TIpconfigLines& Lines, int CodePage) {
  return TIpconfigReport(Lines, CodePage).ConnectionNames();
}

TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, TCurrentSettings Present,
                                      int CodePage) {
  return TIpconfigReport(Lines, CodePage).CurrentSettings(std::move(Present));
}

TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, std::string_view Connection,
                                      TCurrentSettings Present, int CodePage) {
  return TIpconfigReport(Lines, CodePage).CurrentSettings(Connection, std::move(Present));
}

}  // namespace zandel
