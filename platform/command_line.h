#pragma once
// Windows command lines as pure text: splitting one into its arguments by the
// rules Windows programs use to read their own command line, and joining
// arguments into a line that splits back into the same arguments. The text is
// in CodePage (the ANSI code page unless said): Windows reads a command line
// as characters, so the second byte of a two-byte character is never a
// backslash there, even when it is 0x5C. No OS call but AnsiCodePage.

#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace zandel::platform {

// Blanks (space, tab) separate arguments outside double quotes. In the program
// name (the first argument) a double quote only switches quoting on and off and
// a backslash is an ordinary character. In the other arguments 2n backslashes
// followed by a double quote give n backslashes and the quote switches quoting;
// 2n+1 backslashes and a quote give n backslashes and a literal quote;
// backslashes not followed by a quote stay as they are; inside quotes "" gives
// one literal quote and quoting goes on.
std::vector<std::string> SplitCommandLine(std::string_view CmdLine, int CodePage = AnsiCodePage());

// The inverse: each argument quoted only when it needs it.
std::string JoinCommandLine(const std::vector<std::string>& Args, int CodePage = AnsiCodePage());

// Text between double quotes, written so that SplitCommandLine reads it back
// as exactly Text, whatever it ends in: the backslashes before a quote inside
// and before the closing quote are doubled and the quote inside escaped. It
// may stand in the middle of an argument ("name=" and the quoted text).
std::string QuotedArgument(std::string_view Text, int CodePage = AnsiCodePage());

}  // namespace zandel::platform
