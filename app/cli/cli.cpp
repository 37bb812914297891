#include "app/cli/cli.h"

#include <exception>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "app/cli/cli_messages.h"
#include "app/cli/cli_text.h"
#include "app/operations/full_stop.h"
#include "app/operations/profile_commands.h"
#include "app/operations/profile_store.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/shared_table_file.h"
#include "profiles/mem_table.h"

namespace zandel::cli {

namespace {

constexpr std::string_view ProgramName = "zandel-cli: ";

void PrintError(TCliConsole& Console, std::string_view Ansi) {
  Console.Err(ToConsole(std::string(ProgramName) + WithFullStop(Ansi) + "\n"));
}

}  // namespace

std::string TCliContext::Pick(const TUiText& Text) const {
  return zandel::Pick(KoreanUI, Text);
}

std::string TCliContext::Fill(const TUiText& Text,
                              std::initializer_list<std::string_view> Values) const {
  return zandel::Fill(KoreanUI, Text, Values);
}

void TCliContext::Print(std::string_view Ansi) const {
  Console.Out(ToConsole(Ansi));
}

void TCliContext::Message(std::string_view Ansi) const {
  Console.Err(ToConsole(std::string(Ansi) + "\n"));
}

void TCliContext::Usage(const TUiText& Text, std::initializer_list<std::string_view> Values) const {
  throw TUsageError(Fill(Text, Values), Invocation.Command);
}

void TCliContext::Failure(const TUiText& Text,
                          std::initializer_list<std::string_view> Values) const {
  throw TCliFailure(Fill(Text, Values));
}

std::string TCliContext::FillUtf8(const TUiText& Text,
                                  std::initializer_list<std::string_view> Utf8Values) const {
  return cli::FillUtf8(KoreanUI, Text, Utf8Values);
}

void TCliContext::MessageUtf8(std::string_view Utf8) const {
  Console.Err(Utf8ToConsole(std::string(Utf8) + "\n"));
}

void TCliContext::FailureUtf8(const TUiText& Text,
                              std::initializer_list<std::string_view> Utf8Values) const {
  throw TCliFailure(FillUtf8(Text, Utf8Values), false, true);
}

std::string TCliContext::Text(const std::string& Argument) const {
  std::optional<std::string> ansi = ArgumentToAnsi(Argument);
  if (!ansi) {
    // Usage throws, so the dereference below is reached only with a value.
    Usage(text::ArgumentNotInCodePage);
  }
  return *ansi;
}

std::string TCliContext::Path(const std::string& Argument) const {
  std::optional<std::string> ansi = ArgumentToPath(Argument);
  if (!ansi) {
    Usage(text::ArgumentNotInCodePage);
  }
  return *ansi;
}

std::optional<std::string> TCliContext::OptionText(std::string_view Option) const {
  const std::string* value = Invocation.Value(Option);
  // Only an absent option gives nullopt; one given as "--dns1=" is present with an empty value.
  if (value == nullptr) {
    return std::nullopt;
  }
  return Text(*value);
}

TRealText TCliContext::RealText(const std::string& Argument) const {
  return ArgumentToReal(Argument);
}

std::optional<TRealText> TCliContext::OptionReal(std::string_view Option) const {
  const std::string* value = Invocation.Value(Option);
  if (value == nullptr) {
    return std::nullopt;
  }
  return RealText(*value);
}

void TCliContext::PrintUtf8(std::string_view Utf8) const {
  Console.Out(Utf8ToConsole(Utf8));
}

TProfileFile::TProfileFile(const TCliContext& Context)
    : FStore(NewProfileStore(Context.Invocation.File ? Context.Path(*Context.Invocation.File)
                                                     : std::string(ProfileFileName))) {
  OpenProfileTable(*FStore.Table, *FStore.File, FStore.Format.get());
}

// Defined here because the header only forward-declares the table and format, and unique_ptr needs
// their complete types to destroy them.
TProfileFile::~TProfileFile() = default;

void TProfileFile::Change(const std::function<bool()>& Change) {
  FStore.File->Change(*FStore.Table, FStore.Format.get(), Change);
}

int RunCli(const std::vector<std::string>& Arguments, TCliConsole& Console,
           const TOperationServices& Services) {
  const bool korean = KoreanInterface(Services.SystemDefaultLangId, Services.SystemDefaultLcid);
  try {
    const TInvocation invocation = ParseInvocation(Arguments, korean);
    const TCliContext context{Console, Services, korean, invocation};
    try {
      if (invocation.Version) {
        Console.Out(std::string("zandel-cli ") + ZANDEL_VERSION + "\n");
      } else if (invocation.Help || invocation.Command.empty()) {
        HelpCommand(context);
      } else {
        FindCommand(invocation.Command)->Run(context);
      }
      return ExitDone;
    } catch (const TUsageError&) {
      throw;
    } catch (const TCliFailure& failure) {
      const std::string shown = std::string(ProgramName) +
                                (failure.Verbatim ? failure.what() : WithFullStop(failure.what())) +
                                "\n";
      Console.Err(failure.Utf8 ? Utf8ToConsole(shown) : ToConsole(shown));
      return ExitFailed;
    } catch (const std::exception& error) {
      PrintError(Console, error.what());
      return ExitFailed;
    }
  } catch (const TUsageError& error) {
    PrintError(Console, error.what());
    const std::string command = error.Command.empty() ? std::string() : error.Command + " ";
    Console.Err(ToConsole(Fill(korean, text::TryHelp, {command}) + "\n"));
    return ExitUsage;
  }
}

}  // namespace zandel::cli
