#include "app/cli/cli_arguments.h"

#include <algorithm>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_messages.h"
#include "app/cli/cli_text.h"

namespace zandel::cli {

namespace {

// Options that take a value, whichever command they belong to.
bool TakesValue(std::string_view Option) {
  // Needed before the command is known: in "--format json export", json must be taken as the value
  // or it would become the command. A valued option missing here would be parsed as a flag.
  static const std::vector<std::string_view> valued = {
      "file", "connection", "address", "mask", "gateway", "dns1", "dns2", "format"};
  return std::find(valued.begin(), valued.end(), Option) != valued.end();
}

// Options whose value may be left out: it is the next argument only when
// that is a number ("--try 30", "--try=30"; "--try" alone).
bool MayTakeNumber(std::string_view Option) {
  return Option == "try";
}

bool IsNumber(const std::string& Argument) {
  return !Argument.empty() &&
         std::all_of(Argument.begin(), Argument.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// Option names are ASCII; what the user typed is shown only when it is.
std::string Shown(const std::string& Argument) {
  const bool ascii = std::all_of(Argument.begin(), Argument.end(),
                                 [](char C) { return static_cast<unsigned char>(C) < 0x80; });
  return ascii ? Argument : std::string("...");
}

// Reads the arguments into an invocation, which a bad one names in its
// usage error as far as it got.
class TArgumentReader {
 public:
  TArgumentReader(const std::vector<std::string>& Arguments, bool KoreanUI)
      : FArguments(Arguments), FKoreanUI(KoreanUI) {}

  [[noreturn]] void Fail(const TUiText& Text, std::initializer_list<std::string_view> Values) {
    throw TUsageError(Fill(FKoreanUI, Text, Values), Invocation.Command);
  }

  // The command, its positional arguments and its options as given.
  void Split() {
    bool optionsEnded = false;
    for (FNext = 0; FNext < FArguments.size();) {
      const std::string& argument = FArguments[FNext++];
      if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
        if (Invocation.Command.empty() && !optionsEnded) {
          Invocation.Command = argument;
        } else {
          Invocation.Positionals.push_back(argument);
        }
      } else if (argument == "--") {
        optionsEnded = true;
      } else if (argument == "-h" || argument == "--help") {
        Invocation.Help = true;
      } else if (argument == "--version") {
        Invocation.Version = true;
      } else {
        Option(argument);
      }
    }
  }

  // Checks the options and the number of arguments against the command's.
  void CheckAgainst(const TCliCommand& Command) {
    for (const auto& [name, value] : Invocation.Options) {
      if (std::find(Command.Options.begin(), Command.Options.end(), name) ==
          Command.Options.end()) {
        Fail(text::UnknownOption, {"--" + name});
      }
    }
    const std::vector<std::string>& given = Invocation.Positionals;
    if (given.size() > Command.Arguments.size()) {
      Fail(text::UnexpectedArgument, {Shown(given[Command.Arguments.size()])});
    }
    if (given.size() < Command.Required) {
      Fail(text::MissingArgument, {Command.Arguments[given.size()]});
    }
  }

  TInvocation Invocation;

 private:
  // "--name", "--name=value", or "--name" with its value in the next
  // argument.
  void Option(const std::string& Argument) {
    if (Argument.rfind("--", 0) != 0) {
      Fail(text::UnknownOption, {Shown(Argument)});
    }
    const std::size_t equals = Argument.find('=');
    std::string name = Argument.substr(2, equals == std::string::npos ? equals : equals - 2);
    std::string value;
    if (TakesValue(name)) {
      if (equals != std::string::npos) {
        value = Argument.substr(equals + 1);
      } else if (FNext < FArguments.size()) {
        value = FArguments[FNext++];
      } else {
        Fail(text::MissingValue, {"--" + name});
      }
    } else if (MayTakeNumber(name)) {
      if (equals != std::string::npos) {
        value = Argument.substr(equals + 1);
      } else if (FNext < FArguments.size() && IsNumber(FArguments[FNext])) {
        value = FArguments[FNext++];
      }
    } else if (equals != std::string::npos) {
      Fail(text::UnknownOption, {Shown(Argument)});
    }
    if (name == "file") {
      if (Invocation.File) {
        Fail(text::RepeatedOption, {"--file"});
      }
      Invocation.File = value;
      return;
    }
    if (Invocation.Has(name)) {
      Fail(text::RepeatedOption, {"--" + name});
    }
    Invocation.Options.emplace_back(std::move(name), std::move(value));
  }

  const std::vector<std::string>& FArguments;
  bool FKoreanUI;
  std::size_t FNext = 0;
};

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
  TArgumentReader reader(Arguments, KoreanUI);
  reader.Split();
  TInvocation& invocation = reader.Invocation;
  if (invocation.Version) {
    if (invocation.Command.empty() && !invocation.Help && !invocation.File &&
        invocation.Options.empty() && invocation.Positionals.empty()) {
      return invocation;
    }
    reader.Fail(text::VersionAlone, {});
  }
  if (invocation.Command.empty()) {
    if (invocation.Help && invocation.Options.empty() && invocation.Positionals.empty()) {
      return invocation;
    }
    reader.Fail(text::NoCommand, {});
  }
  const TCliCommand* command = FindCommand(invocation.Command);
  if (command == nullptr) {
    const std::string shown = Shown(invocation.Command);
    invocation.Command.clear();
    reader.Fail(text::UnknownCommand, {shown});
  }
  if (!invocation.Help) {
    reader.CheckAgainst(*command);
  }
  return invocation;
}

}  // namespace zandel::cli
