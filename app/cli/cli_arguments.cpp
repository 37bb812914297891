/*
 * Turns raw arguments into a checked invocation in two passes. The first walks the arguments once,
 * sorting them into command, positionals and options without knowing which command will follow.
 * The second looks the command up in a fixed rule table and holds the options and argument count
 * against it. The same table supplies the synopses for the help, so parsing and help share one
 * list of commands. A mistake leaves by exception at the first one found.
 */
#include "app/cli/cli_arguments.h"

#include <algorithm>

#include "app/cli/cli_messages.h"
#include "app/cli/cli_text.h"

namespace zandel::cli {

namespace {

// Required is the least number of positionals and the size of Arguments the most: "current" has 0
// and 1, so its connection may be left out.
struct TCommandRule {
  std::string_view Name;
  std::string_view Synopsis;
  std::vector<std::string_view> Arguments;  // their names, for the message when one is missing
  std::size_t Required;
  std::vector<std::string_view> Options;
};

const std::vector<TCommandRule>& Rules() {
  // Static, so the pointers FindRule returns stay valid after the call.
  static const std::vector<TCommandRule> rules = {
      {"list", "list", {}, 0, {}},
      {"show", "show NAME [--json]", {"NAME"}, 1, {"json"}},
      {"current", "current [CONNECTION] [--json]", {"CONNECTION"}, 0, {"json"}},
      {"save",
       "save NAME --connection C (--address A --mask M [--gateway G] | --auto-address) "
       "[--dns1 D [--dns2 D] | --auto-dns]",
       {"NAME"},
       1,
       {"connection", "address", "mask", "gateway", "auto-address", "dns1", "dns2", "auto-dns"}},
      {"delete", "delete NAME", {"NAME"}, 1, {}},
      {"apply", "apply NAME [--connection C]", {"NAME"}, 1, {"connection"}},
      {"export", "export [--format json|csv]", {}, 0, {"format"}},
      {"import", "import FILE [--replace] [--format json|csv]", {"FILE"}, 1, {"replace", "format"}},
      {"help", "help [COMMAND]", {"COMMAND"}, 0, {}},
  };
  return rules;
}

// Options that take a value, whichever command they belong to.
bool TakesValue(std::string_view Option) {
  // Needed before the command is known: in "--format json export", json must be taken as the value
  // or it would become the command. A valued option missing here would be parsed as a flag.
  static const std::vector<std::string_view> valued = {
      "file", "connection", "address", "mask", "gateway", "dns1", "dns2", "format"};
  return std::find(valued.begin(), valued.end(), Option) != valued.end();
}

const TCommandRule* FindRule(std::string_view Command) {
  const auto& rules = Rules();
  const auto found = std::find_if(rules.begin(), rules.end(),
                                  [&](const TCommandRule& Rule) { return Rule.Name == Command; });
  return found == rules.end() ? nullptr : &*found;
}

}  // namespace

bool TInvocation::Has(std::string_view Option) const {
  // Tests presence, not content: a flag is stored with an empty value and still counts.
  return Value(Option) != nullptr;
}

const std::string* TInvocation::Value(std::string_view Option) const {
  for (const auto& [name, value] : Options) {
    if (name == Option) {
      return &value;
    }
  }
  return nullptr;
}

TInvocation ParseInvocation(const std::vector<std::string>& Arguments, bool KoreanUI) {
  TInvocation invocation;
  const auto fail = [&](const TUiText& Text, std::initializer_list<std::string_view> Values) {
    // The command is read when the error is raised, so a mistake before the command carries an
    // empty name.
    throw TUsageError(Fill(KoreanUI, Text, Values), invocation.Command);
  };
  // Option names are ASCII; what the user typed is shown only when it is.
  const auto shown = [](const std::string& Argument) {
    const bool ascii = std::all_of(Argument.begin(), Argument.end(),
                                   [](char C) { return static_cast<unsigned char>(C) < 0x80; });
    return ascii ? Argument : std::string("...");
  };

  bool optionsEnded = false;
  for (std::size_t i = 0; i < Arguments.size(); ++i) {
    const std::string& argument = Arguments[i];
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
      // After "--" nothing becomes the command: "-- list" makes list a positional and ends in
      // NoCommand.
      if (invocation.Command.empty() && !optionsEnded) {
        invocation.Command = argument;
      } else {
        invocation.Positionals.push_back(argument);
      }
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "-h" || argument == "--help") {
      invocation.Help = true;
      continue;
    }
    if (argument.rfind("--", 0) != 0) {
      fail(text::UnknownOption, {shown(argument)});
    }
    const std::size_t equals = argument.find('=');
    std::string name = argument.substr(2, equals == std::string::npos ? equals : equals - 2);
    std::string value;
    if (TakesValue(name)) {
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < Arguments.size()) {
        // The next argument is taken whatever it looks like, so "--address --mask" gives address
        // the value "--mask". Advancing i keeps it from being parsed again.
        value = Arguments[++i];
      } else {
        fail(text::MissingValue, {"--" + name});
      }
    } else if (equals != std::string::npos) {
      fail(text::UnknownOption, {shown(argument)});
    }
    // Kept out of Options, where the check against the command's own options would refuse it.
    if (name == "file") {
      if (invocation.File) {
        fail(text::RepeatedOption, {"--file"});
      }
      invocation.File = value;
      continue;
    }
    if (invocation.Has(name)) {
      fail(text::RepeatedOption, {"--" + name});
    }
    invocation.Options.emplace_back(std::move(name), std::move(value));
  }

  if (invocation.Command.empty()) {
    if (invocation.Help && invocation.Options.empty() && invocation.Positionals.empty()) {
      return invocation;
    }
    fail(text::NoCommand, {});
  }
  const TCommandRule* rule = FindRule(invocation.Command);
  if (rule == nullptr) {
    const std::string command = shown(invocation.Command);
    // Cleared after the copy, so the error names the bad command in its message but not in the
    // help hint.
    invocation.Command.clear();
    fail(text::UnknownCommand, {command});
  }
  if (invocation.Help) {
    return invocation;
  }
  for (const auto& [name, value] : invocation.Options) {
    if (std::find(rule->Options.begin(), rule->Options.end(), name) == rule->Options.end()) {
      fail(text::UnknownOption, {"--" + name});
    }
  }
  if (invocation.Positionals.size() > rule->Arguments.size()) {
    // With one argument allowed, "show a b" reports Positionals[1], the first one too many.
    fail(text::UnexpectedArgument, {shown(invocation.Positionals[rule->Arguments.size()])});
  }
  if (invocation.Positionals.size() < rule->Required) {
    // The count given is also the index of the first missing name: plain "show" reports NAME.
    fail(text::MissingArgument, {rule->Arguments[invocation.Positionals.size()]});
  }
  return invocation;
}

const std::vector<TCommandUsage>& CommandUsages() {
  static const std::vector<TCommandUsage> usages = [] {
    std::vector<TCommandUsage> list;
    for (const TCommandRule& rule : Rules()) {
      list.push_back({rule.Name, rule.Synopsis});
    }
    return list;
  }();
  return usages;
}

}  // namespace zandel::cli
