#pragma once
// zandel-cli's command line: a command, its positional arguments and its
// options ("--name value" or "--name=value"; "--" ends the options), with
// "--file PATH" and "--help" (or "-h") taken anywhere. Texts stay as the
// program received them (the argument code page); a path is used as it is.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zandel::cli {

// A bad invocation; the message is ANSI text in the interface language.
// Command is the command it concerns, when known, for the help hint.
class TUsageError : public std::runtime_error {
 public:
  TUsageError(const std::string& Message, std::string ForCommand)
      : std::runtime_error(Message), Command(std::move(ForCommand)) {}
  std::string Command;
};

struct TInvocation {
  std::string Command;  // empty when none was given
  std::vector<std::string> Positionals;
  std::vector<std::pair<std::string, std::string>> Options;  // name without "--"; "" for a flag
  std::optional<std::string> File;
  bool Help = false;
  bool Version = false;  // --version, which only stands alone

  bool Has(std::string_view Option) const;
  const std::string* Value(std::string_view Option) const;
};

// Splits the arguments (program name excluded) and checks them against the
// command's own options and argument count (app/cli/cli_commands.h). An unknown command, an option
// the command does not take, a missing value, an option given twice or a
// wrong number of arguments raise TUsageError. With --help only the
// command's name is checked.
TInvocation ParseInvocation(const std::vector<std::string>& Arguments, bool KoreanUI);

}  // namespace zandel::cli
