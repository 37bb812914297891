#pragma once
// What every zandel-cli command works with: the console, the services, the
// interface language and the profile file. A command ends in one of three
// ways: it returns (done), it raises TCliFailure (failed) or TUsageError
// (app/cli/cli_arguments.h, bad usage).

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/cli/cli.h"
#include "app/cli/cli_arguments.h"
#include "app/operations/apply_values.h"
#include "app/operations/connections_in_force.h"
#include "app/operations/interface_language.h"
#include "app/operations/operation_services.h"
#include "app/operations/profile_commands.h"
#include "app/operations/profile_store.h"

namespace zandel::cli {

// The message is ANSI text in the interface language, or UTF-8 where it
// names a profile by its real text; a full stop is added unless it is
// Verbatim (what a command printed, shown as it is).
class TCliFailure : public std::runtime_error {
 public:
  explicit TCliFailure(const std::string& Message, bool AsPrinted = false, bool InUtf8 = false)
      : std::runtime_error(Message), Verbatim(AsPrinted), Utf8(InUtf8) {}
  bool Verbatim;
  bool Utf8;
};

struct TCliContext {
  TCliConsole& Console;
  const TOperationServices& Services;
  bool KoreanUI = true;
  const TInvocation& Invocation;

  std::string Pick(const TUiText& Text) const;
  std::string Fill(const TUiText& Text, std::initializer_list<std::string_view> Values) const;

  // ANSI text on stdout or, with a line end, on stderr.
  void Print(std::string_view Ansi) const;
  void Message(std::string_view Ansi) const;

  [[noreturn]] void Usage(const TUiText& Text,
                          std::initializer_list<std::string_view> Values = {}) const;
  [[noreturn]] void Failure(const TUiText& Text,
                            std::initializer_list<std::string_view> Values = {}) const;

  // The same with UTF-8 values and results, for messages that name a
  // profile by its real text, which the code page may not hold.
  std::string FillUtf8(const TUiText& Text,
                       std::initializer_list<std::string_view> Utf8Values) const;
  void MessageUtf8(std::string_view Utf8) const;
  [[noreturn]] void FailureUtf8(const TUiText& Text,
                                std::initializer_list<std::string_view> Utf8Values) const;

  // The positional argument or option value as ANSI text; bad usage when
  // the code page cannot hold it.
  std::string Text(const std::string& Argument) const;
  // A path argument as ANSI text naming the same file (ArgumentToPath);
  // bad usage when none does.
  std::string Path(const std::string& Argument) const;
  std::optional<std::string> OptionText(std::string_view Option) const;
  // The same as the profile commands take them (app/cli/cli_text.h
  // ArgumentToReal): never refused here.
  TRealText RealText(const std::string& Argument) const;
  std::optional<TRealText> OptionReal(std::string_view Option) const;
  // UTF-8 text on stdout.
  void PrintUtf8(std::string_view Utf8) const;
};

// The profile file (--file, or "ZeVA.dat" in the current folder), loaded
// when it exists, into a table defined as the window defines its own.
class TProfileFile {
 public:
  explicit TProfileFile(const TCliContext& Context);
  ~TProfileFile();
  TProfileFile(const TProfileFile&) = delete;
  TProfileFile& operator=(const TProfileFile&) = delete;

  TMemTable& Table() { return *FStore.Table; }
  // Makes Change (which says whether it changed the table) the way the
  // window makes its changes: under the file's lock, on what the file holds
  // by then, and writes the whole table back the same safe way.
  void Change(const std::function<bool()>& Change);

 private:
  TProfileStore FStore;
};

// The commands.
void ListCommand(const TCliContext& Context);
void ShowCommand(const TCliContext& Context);
void SaveCommand(const TCliContext& Context);
void DeleteCommand(const TCliContext& Context);
void ExportCommand(const TCliContext& Context);
void ImportCommand(const TCliContext& Context);
void HelpCommand(const TCliContext& Context);
void CurrentCommand(const TCliContext& Context);
void ApplyCommand(const TCliContext& Context);
void ConfirmCommand(const TCliContext& Context);
void RevertCommand(const TCliContext& Context);

// Shared by apply and its trial form (app/cli/trial_verbs.cpp).
// The connection a name stands for, by its full name, with its values in
// force; a failure when they cannot be read or it is not there.
TConnectionSettings ConnectionInForce(const TCliContext& Context, const std::string& Connection);
// Runs the apply sequence on the console; a failure unless every command
// succeeded.
void ConsoleApply(const TCliContext& Context, const TApplyValues& Values);
// The seconds of --try (60 without a number); nullopt without --try.
std::optional<int> TrialSeconds(const TCliContext& Context);
// apply --try: records, applies, waits for confirmation or puts back.
void TryApply(const TCliContext& Context, const TApplyValues& Values, int Seconds);

}  // namespace zandel::cli
