#pragma once
// zandel-cli's commands, one row each: what the command line may give it,
// the function that runs it and its help. A new command is one row.

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/operations/interface_language.h"

namespace zandel::cli {

struct TCliContext;

struct TCliCommand {
  std::string_view Name;
  // The usage line, without the program name.
  std::string_view Synopsis;
  // The positional arguments' names, for the message when one is missing;
  // the first Required of them must be given.
  std::vector<std::string_view> Arguments;
  std::size_t Required = 0;
  // The options it takes, without "--" (--file and --help go with every
  // command).
  std::vector<std::string_view> Options;
  void (*Run)(const TCliContext& Context) = nullptr;
  // What "help NAME" says below the usage line.
  TUiText Help;
};

// Every command, in the order the help lists them.
const std::vector<TCliCommand>& Commands();

// The command of that name; nullptr when there is none.
const TCliCommand* FindCommand(std::string_view Name);

}  // namespace zandel::cli
