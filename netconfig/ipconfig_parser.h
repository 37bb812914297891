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
// The lines are views into Text, which must outlive them.
using TIpconfigLines = std::vector<std::string_view>;
TIpconfigLines SplitIpconfigLines(std::string_view Text);

// ipconfig's report is a list of sections, each opened by a header line at
// the left margin that ends with a colon; a section's settings are indented
// "label . . . : value" lines, and a setting with several values continues on
// indented lines of one word each. The lines are ANSI text; the words looked
// for are those of ipconfig_words.h.

// The names of the connections, one per header of a connection's kind (an
// Ethernet or a wireless adapter, not a tunnel), in line order, empty names
// included. The name runs from one blank after the kind's words to the
// header's first colon.
std::vector<std::string> ParseConnectionNames(const TIpconfigLines& Lines);

// Every setting of every section in turn, later ones overwriting earlier
// ones. A box takes the first IPv4 address of its setting, without the state
// that follows it ("(Preferred)"), or the empty text when the setting has
// none; the alternate DNS server is the setting's second IPv4 address. A box
// that no setting names keeps what Present holds.
TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, TCurrentSettings Present);

// When Connection names a connection of the lines, the boxes take the first
// of each setting in its section alone, and a box whose setting the section
// lacks is empty. Otherwise, the empty name included, the same as above.
TCurrentSettings ParseCurrentSettings(const TIpconfigLines& Lines, std::string_view Connection,
                                      TCurrentSettings Present);

}  // namespace zandel
