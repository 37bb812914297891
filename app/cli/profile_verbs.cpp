// The profile commands: list, show, save, delete, export and import, on the
// window's own table rules (app/operations/profile_commands.h) and profile file.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_context.h"
#include "app/cli/cli_messages.h"
#include "app/cli/cli_text.h"
#include "app/cli/exchange.h"
#include "app/operations/profile_commands.h"
#include "platform/file_replace.h"
#include "profiles/field_value.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel::cli {

namespace {

// The table's fields in the order of ExchangeFieldNames.
constexpr std::array<std::string_view, ExchangeFieldCount> TableFields = {
    FieldPName.Name,   FieldNetName.Name, FieldAddress.Name, FieldMask.Name,
    FieldGateway.Name, FieldDNS1.Name,    FieldDNS2.Name};

// A record's values as UTF-8, each by what it really is (the text the
// profile file keeps where the code page cannot hold it); null stays empty.
using TShownRecord = TExchangeRecord;

TShownRecord ReadCurrent(const TMemTable& Table) {
  TShownRecord record;
  for (std::size_t i = 0; i < ExchangeFieldCount; ++i) {
    const TFieldValue value = Table.ReadFieldValue(TableFields[i]);
    if (!value.IsNull()) {
      record[i] = StoredToUtf8(value.AsString(), Table.ReadFieldOriginal(TableFields[i]));
    }
  }
  return record;
}

std::vector<TShownRecord> ReadAll(TMemTable& Table) {
  std::vector<TShownRecord> records;
  for (Table.MoveFirst(); !Table.AtEnd(); Table.MoveNext()) {
    records.push_back(ReadCurrent(Table));
  }
  return records;
}

std::string Shown(const std::optional<std::string>& Value) {
  return Value.value_or(std::string());
}

TExchangeFormat FormatOption(const TCliContext& Context, TExchangeFormat Default) {
  const std::string* format = Context.Invocation.Value("format");
  if (format == nullptr) {
    return Default;
  }
  if (*format == "json") {
    return TExchangeFormat::Json;
  }
  if (*format == "csv") {
    return TExchangeFormat::Csv;
  }
  Context.Usage(text::UnknownFormat, {ArgumentToAnsi(*format).value_or("...")});
}

TRealText ProfileName(const TCliContext& Context) {
  TRealText name = Context.RealText(Context.Invocation.Positionals.at(0));
  if (name.Ansi.empty() && name.Original.empty()) {
    Context.Usage(text::EmptyName);
  }
  return name;
}

}  // namespace

void ListCommand(const TCliContext& Context) {
  TProfileFile file(Context);
  const std::string automatic = AnsiToUtf8(Context.Pick(text::Automatic));
  std::string lines;
  for (const TShownRecord& record : ReadAll(file.Table())) {
    const std::string address = Shown(record[2]);
    lines += Shown(record[0]) + "\t" + Shown(record[1]) + "\t" +
             (address.empty() ? automatic : address) + "\n";
  }
  Context.PrintUtf8(lines);
}

void ShowCommand(const TCliContext& Context) {
  TProfileFile file(Context);
  const TRealText name = ProfileName(Context);
  if (!FindProfile(file.Table(), name.Ansi, name.Original)) {
    Context.Failure(text::ProfileNotFound, {name.Ansi});
  }
  const TShownRecord record = ReadCurrent(file.Table());
  if (Context.Invocation.Has("json")) {
    Context.Console.Out(JsonRecord(record) + "\n");
    return;
  }
  static constexpr std::array<const TUiText*, ExchangeFieldCount> Labels = {
      &text::NameLabel,    &text::ConnectionLabel, &text::AddressLabel, &text::MaskLabel,
      &text::GatewayLabel, &text::Dns1Label,       &text::Dns2Label};
  std::string lines;
  for (std::size_t i = 0; i < ExchangeFieldCount; ++i) {
    lines += AnsiToUtf8(Context.Pick(*Labels[i])) + ": " + Shown(record[i]) + "\n";
  }
  Context.PrintUtf8(lines);
}

void SaveCommand(const TCliContext& Context) {
  const TInvocation& invocation = Context.Invocation;
  const auto conflict = [&](std::string_view A, std::string_view B) {
    if (invocation.Has(A) && invocation.Has(B)) {
      Context.Usage(text::Conflict, {"--" + std::string(A), "--" + std::string(B)});
    }
  };
  const auto needs = [&](std::string_view Option, std::string_view Needed) {
    if (invocation.Has(Option) && !invocation.Has(Needed)) {
      Context.Usage(text::Requires, {"--" + std::string(Option), "--" + std::string(Needed)});
    }
  };
  if (!invocation.Has("connection")) {
    Context.Usage(text::MissingArgument, {"--connection"});
  }
  for (const std::string_view option : {"address", "mask", "gateway"}) {
    conflict("auto-address", option);
  }
  if (!invocation.Has("auto-address") && !invocation.Has("address")) {
    Context.Usage(text::NeedOneOf, {"--address", "--auto-address"});
  }
  needs("address", "mask");
  needs("mask", "address");
  needs("gateway", "address");
  conflict("auto-dns", "dns1");
  conflict("auto-dns", "dns2");
  needs("dns2", "dns1");

  // Automatic settings are kept as empty texts, as the window keeps boxes
  // left empty.
  // A text the code page cannot hold is taken only where the stored
  // profile keeps that same text (StoreProfile).
  TProfileTexts profile;
  TProfileOriginals originals;
  const auto take = [&](std::string& Text, std::size_t Field, const TRealText& Real) {
    Text = Real.Ansi;
    originals[Field] = Real.Original;
  };
  take(profile.Name, 1, ProfileName(Context));
  take(profile.Connection, 0, *Context.OptionReal("connection"));
  const std::pair<std::string_view, std::string TProfileTexts::*> options[] = {
      {"address", &TProfileTexts::Address},
      {"mask", &TProfileTexts::Mask},
      {"gateway", &TProfileTexts::Gateway},
      {"dns1", &TProfileTexts::Dns1},
      {"dns2", &TProfileTexts::Dns2}};
  for (std::size_t i = 0; i < std::size(options); ++i) {
    take(profile.*options[i].second, i + 2,
         Context.OptionReal(options[i].first).value_or(TRealText{}));
  }

  TProfileFile file(Context);
  TStoreOutcome outcome = TStoreOutcome::Added;
  try {
    file.Change([&] {
      outcome = StoreProfile(file.Table(), profile, originals);
      return true;
    });
  } catch (const ETextNotInCodePage&) {
    Context.Usage(text::ArgumentNotInCodePage);
  }
  Context.Message(Context.Fill(
      outcome == TStoreOutcome::Added ? text::ProfileAdded : text::ProfileUpdated, {profile.Name}));
}

void DeleteCommand(const TCliContext& Context) {
  const TRealText name = ProfileName(Context);
  TProfileFile file(Context);
  bool found = false;
  file.Change([&] {
    found = RemoveProfile(file.Table(), name.Ansi, name.Original);
    return found;
  });
  if (!found) {
    Context.Failure(text::ProfileNotFound, {name.Ansi});
  }
  Context.Message(Context.Fill(text::ProfileDeleted, {name.Ansi}));
}

void ExportCommand(const TCliContext& Context) {
  const TExchangeFormat format = FormatOption(Context, TExchangeFormat::Json);
  TProfileFile file(Context);
  Context.Console.Out(ExportRecords(ReadAll(file.Table()), format));
}

namespace {

std::string ReadWholeFile(const TCliContext& Context, const std::string& Path) {
  try {
    platform::InputFile input(Path);
    std::string content;
    char buffer[65536];
    for (std::size_t got; (got = input.Read(buffer, sizeof buffer)) > 0;) {
      content.append(buffer, got);
    }
    return content;
  } catch (const platform::FileError& error) {
    Context.Failure(text::CannotRead, {ArgumentToAnsi(Path).value_or(Path), error.what()});
  }
}

std::string FaultText(const TCliContext& Context, const TImportError& Error,
                      TExchangeFormat Format) {
  const std::string field = Utf8ToAnsi(Error.Field).value_or("...");
  switch (Error.Fault) {
    case TImportFault::Syntax:
      return Context.Fill(text::BadSyntax, {Format == TExchangeFormat::Json ? "JSON" : "CSV"});
    case TImportFault::NotAList:
      return Context.Pick(text::NotAList);
    case TImportFault::NotARecord:
      return Context.Pick(text::NotARecord);
    case TImportFault::UnknownField:
      return Context.Fill(text::UnknownField, {field});
    case TImportFault::RepeatedField:
      return Context.Fill(text::RepeatedField, {field});
    case TImportFault::NotAText:
      return Context.Fill(text::NotAText, {field});
    case TImportFault::NoName:
      return Context.Pick(text::NoName);
    case TImportFault::NoNameColumn:
      return Context.Pick(text::NoNameColumn);
    case TImportFault::FieldCount:
      return Context.Pick(text::FieldCount);
  }
  return {};
}

}  // namespace

void ImportCommand(const TCliContext& Context) {
  const std::string& path = Context.Invocation.Positionals.at(0);
  // The path is opened as given; messages show it in ANSI text.
  const std::string shownPath = ArgumentToAnsi(path).value_or(path);
  const bool replace = Context.Invocation.Has("replace");
  const std::string content = ReadWholeFile(Context, path);
  const TExchangeFormat format = FormatOption(Context, DetectFormat(content));

  // Every record is parsed and converted before the table changes.
  std::vector<TProfileTexts> profiles;
  try {
    for (const TImportedRecord& record : ParseRecords(content, format)) {
      std::array<std::string, ExchangeFieldCount> ansi;
      for (std::size_t i = 0; i < ExchangeFieldCount; ++i) {
        std::optional<std::string> converted = Utf8ToAnsi(record.Values[i]);
        if (!converted) {
          Context.Failure(text::ImportFailed,
                          {shownPath, std::to_string(record.Line),
                           Context.Fill(text::FieldNotInCodePage, {ExchangeFieldNames[i]})});
        }
        ansi[i] = std::move(*converted);
      }
      profiles.push_back({ansi[1], ansi[0], ansi[2], ansi[3], ansi[4], ansi[5], ansi[6]});
    }
  } catch (const TImportError& error) {
    Context.Failure(text::ImportFailed,
                    {shownPath, std::to_string(error.Line), FaultText(Context, error, format)});
  }

  TProfileFile file(Context);
  int added = 0;
  file.Change([&] {
    if (replace) {
      file.Table().ClearRecords();
    }
    added = 0;
    for (const TProfileTexts& profile : profiles) {
      added += StoreProfile(file.Table(), profile) == TStoreOutcome::Added ? 1 : 0;
    }
    return true;
  });
  const int count = static_cast<int>(profiles.size());
  Context.Message(Context.Fill(text::Imported, {std::to_string(count), std::to_string(added),
                                                std::to_string(count - added)}));
}

}  // namespace zandel::cli
