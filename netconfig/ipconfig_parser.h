#pragma once
// Reads the connection names and the settings in force out of the text that
// ipconfig prints. The reader proper works on the report as UTF-16 text and
// is made of pure functions of the lines: no OS call, safe on any thread. The
// ANSI forms below it convert the lines, and the names found, through
// platform/codepage.h (ipconfig_text.cpp), the one place the report changes
// code page.

#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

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
// The lines are views into Text, which must outlive them.
using TReportLines = std::vector<std::u16string_view>;
TReportLines SplitReportLines(std::u16string_view Text);

// ipconfig's report is a list of sections, each opened by a header line at
// the left margin that ends with a colon; a section's settings are indented
// "label . . . : value" lines, and a setting with several values continues on
// indented lines of one word each. The words looked for are those of
// ipconfig_words.h, in every language at once: no rule counts columns, which
// differ between code pages and from line to line.

// The names of the connections, one per header of a connection's kind (an
// Ethernet or a wireless adapter, not a tunnel), in line order, empty names
// included. The name runs from one blank after the kind's words to the
// header's first colon (French: to the blank before it).
std::vector<std::u16string> ParseConnectionNames(const TReportLines& Lines);

// Every setting of every section in turn, later ones overwriting earlier
// ones. A box takes the first IPv4 address of its setting, without the state
// that follows it ("(Preferred)"), or the empty text when the setting has
// none; the alternate DNS server is the setting's second IPv4 address. A box
// that no setting names keeps what Present holds.
TCurrentSettings ParseCurrentSettings(const TReportLines& Lines, TCurrentSettings Present);

// When Connection names a connection of the lines, the boxes take the first
// IPv4 values of each setting in its section alone, and a box whose setting
// the section lacks them for is empty. Otherwise, the empty name included,
// the same as above.
TCurrentSettings ParseCurrentSettings(const TReportLines& Lines, std::u16string_view Connection,
                                      TCurrentSettings Present);

// The same for the report as ANSI text in CodePage, as the window holds it.
using TIpconfigLines = std::vector<std::string_view>;
TIpconfigLines SplitIpconfigLines(std::string_view Text);

// The report's lines converted once, for reading several things of one
// report: its names and then a connection's settings, or each connection's
// settings in turn. Names found are converted back, which leaves text valid
// in the code page as it was.
class TIpconfigReport {
 public:
  explicit TIpconfigReport(const TIpconfigLines& Lines, int CodePage = platform::AnsiCodePage());
  // Its lines are views into its own text.
  TIpconfigReport(const TIpconfigReport&) = delete;
  TIpconfigReport& operator=(const TIpconfigReport&) = delete;

  std::vector<std::string> ConnectionNames() const;
  TCurrentSettings CurrentSettings(TCurrentSettings Present) const;
  TCurrentSettings CurrentSettings(std::string_view Connection, TCurrentSettings Present) const;

 private:
  int FCodePage;
  std::u16string FText;
  TReportLines FLines;
};

std::vector<std::string> ParseConnectionNames(const TIpconfigLines& Lines,
                                              int CodePage = platform::AnsiCodePage());
TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, TCurrentSettings Present,
                                      int CodePage = platform::AnsiCodePage());
TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, std::string_view Connection,
                                      TCurrentSettings Present,
                                      int CodePage = platform::AnsiCodePage());

}  // namespace zandel
