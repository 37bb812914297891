// The profile commands: list, show, save, delete, export and import, on the
// window's own table rules (app/operations/profile_commands.h) and profile file.

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_context.h"
#include "app/cli/cli_messages.h"
#include "app/cli/cli_text.h"
#include "app/cli/exchange.h"
#include "app/operations/profile_checks.h"
#include "app/operations/profile_commands.h"
#include "app/operations/profile_store.h"
#include "netconfig/netsh_commands.h"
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

// Null and empty text print alike: the text listings don't tell them apart.
std::string Shown(const std::optional<std::string>& Value) {
  return Value.value_or(std::string());
}

// The format words are matched exactly, so "JSON" in capitals is refused. Callers pass the format
// to use when the option is absent.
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
  // Nothing is returned after this call, so Usage must not come back. A word the ANSI code page
  // cannot hold is shown as "...".
  Context.Usage(text::UnknownFormat, {ArgumentToAnsi(*format).value_or("...")});
}

// A profile file that is not there reads as no profiles; said on stderr, so
// that a list started from another folder is not taken for lost profiles.
void NoteMissingFile(const TCliContext& Context) {
  const std::optional<std::string>& given = Context.Invocation.File;
  const std::filesystem::path path(given.value_or(std::string(ProfileFileName)));
  std::error_code error;
  // An entry that cannot be looked at is left to the load to report.
  if (std::filesystem::symlink_status(path, error).type() !=
      std::filesystem::file_type::not_found) {
    return;
  }
  if (given) {
    Context.Message(
        Context.Fill(text::NoSuchProfileFile, {ArgumentToAnsi(*given).value_or(*given)}));
    return;
  }
  // Through UTF-8, which holds any folder's name on every system.
  const std::u8string folder = std::filesystem::current_path(error).u8string();
  const std::string shown =
      Utf8ToAnsi(std::string(folder.begin(), folder.end())).value_or(std::string("."));
  Context.Message(Context.Fill(text::NoProfileFileHere, {shown, std::string(ProfileFileName)}));
}

// The value is named as the exchange names its field, after NamePrefix
// ("--" names save's option, whose name is the same).
std::string AddressFaultText(const TCliContext& Context, const TAddressFault& Fault,
                             std::string_view NamePrefix = {}) {
  const std::string field =
      std::string(NamePrefix) +
      std::string(ExchangeFieldNames[2 + static_cast<std::size_t>(Fault.Box)]);
  if (Fault.Box == TAddressBox::Mask) {
    return Fault.Problem == TIpv4Problem::Empty ? Context.Pick(text::MaskMissing)
                                                : Context.Fill(text::BadMaskValue, {field});
  }
  return Context.Fill(text::BadAddressValue, {field});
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
  NoteMissingFile(Context);
  TProfileFile file(Context);
  if (Context.Invocation.Has("json")) {
    std::string array = "[";
    for (const TShownRecord& record : ReadAll(file.Table())) {
      array += (array.size() == 1 ? "" : ", ") + JsonRecord(record);
    }
    Context.Console.Out(array + "]\n");
    return;
  }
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
  NoteMissingFile(Context);
  TProfileFile file(Context);
  const TRealText name = ProfileName(Context);
  if (!FindProfile(file.Table(), name.Ansi, name.Original)) {
    Context.FailureUtf8(text::ProfileNotFound, {StoredToUtf8(name.Ansi, name.Original)});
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

  // Read by Apply's rules, as an import reads its records, before the file
  // is touched.
  if (const std::optional<TAddressFault> fault = CheckProfileAddresses(profile)) {
    throw TUsageError(AddressFaultText(Context, *fault, "--") + Context.Pick(text::NothingSaved),
                      Context.Invocation.Command);
  }

  TProfileFile file(Context);
  TStoreOutcome outcome = TStoreOutcome::Added;
  std::string stored;
  std::string shown;  // the stored name by its real text
  try {
    file.Change([&] {
      outcome = StoreProfile(file.Table(), profile, originals);
      FindProfile(file.Table(), profile.Name, originals[1]);
      stored = file.Table().ReadFieldValue(FieldPName.Name).AsString();
      shown = StoredToUtf8(stored, file.Table().ReadFieldOriginal(FieldPName.Name));
      return true;
    });
  } catch (const ETextNotInCodePage&) {
    Context.Usage(text::ArgumentNotInCodePage);
  }
  Context.MessageUtf8(Context.FillUtf8(
      outcome == TStoreOutcome::Added ? text::ProfileAdded : text::ProfileUpdated, {shown}));
  if (stored != profile.Name) {
    Context.MessageUtf8(Context.FillUtf8(text::NameCut, {std::to_string(FieldPName.Size), shown}));
  }
}

void DeleteCommand(const TCliContext& Context) {
  const TRealText name = ProfileName(Context);
  TProfileFile file(Context);
  bool found = false;
  file.Change([&] {
    found = RemoveProfile(file.Table(), name.Ansi, name.Original);
    return found;
  });
  const std::string shown = StoredToUtf8(name.Ansi, name.Original);
  if (!found) {
    Context.FailureUtf8(text::ProfileNotFound, {shown});
  }
  Context.MessageUtf8(Context.FillUtf8(text::ProfileDeleted, {shown}));
}

void ExportCommand(const TCliContext& Context) {
  const TExchangeFormat format = FormatOption(Context, TExchangeFormat::Json);
  NoteMissingFile(Context);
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
    Context.Failure(text::CannotRead, {Path, error.what()});
  }
}

std::string FaultText(const TCliContext& Context, const TImportError& Error, TExchangeFormat Format,
                      std::size_t Limit) {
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
    case TImportFault::Utf16Json:
      return Context.Pick(text::Utf16Json);
    case TImportFault::TooLarge:
      return Context.Fill(text::ImportTooLarge, {std::to_string(Limit >> 20)});
  }
  return {};
}

// A byte that starts a terminal's control sequence or breaks a line where
// list prints a name.
bool HasControlCharacter(std::string_view Text) {
  return std::any_of(Text.begin(), Text.end(), [](char C) {
    const auto byte = static_cast<unsigned char>(C);
    return byte < 0x20 || byte == 0x7F;
  });
}

// Each text as the table keeps it, cut to its field's size, so that a
// record waiting to be stored holds no more than its place will.
void CutToFields(TProfileTexts& Profile) {
  const auto cut = [](std::string& Text, const TProfileField& Field) {
    if (Text.size() > static_cast<std::size_t>(Field.Size)) {
      Text.resize(static_cast<std::size_t>(Field.Size));
      Text.shrink_to_fit();
    }
  };
  cut(Profile.Connection, FieldNetName);
  cut(Profile.Name, FieldPName);
  cut(Profile.Address, FieldAddress);
  cut(Profile.Mask, FieldMask);
  cut(Profile.Gateway, FieldGateway);
  cut(Profile.Dns1, FieldDNS1);
  cut(Profile.Dns2, FieldDNS2);
}

// What a profile waiting to be stored holds, and what its record will take
// in the table: its seven fixed places (125 bytes, with their flags and
// lengths), the record's header, its slot and its place in the row order.
std::size_t HeldBytes(const TProfileTexts& Profile) {
  constexpr std::size_t TableBytesPerProfile = 256;
  std::size_t bytes = sizeof(TProfileTexts) + TableBytesPerProfile;
  for (const std::string* text : {&Profile.Connection, &Profile.Name, &Profile.Address,
                                  &Profile.Mask, &Profile.Gateway, &Profile.Dns1, &Profile.Dns2}) {
    bytes += text->capacity() > 15 ? text->capacity() + 1 : 0;
  }
  return bytes;
}

}  // namespace

void ImportCommand(const TCliContext& Context) {
  // The path as ANSI text naming the file, which messages show too.
  const std::string path = Context.Path(Context.Invocation.Positionals.at(0));
  const std::string& shownPath = path;
  const bool replace = Context.Invocation.Has("replace");
  std::string content = ReadWholeFile(Context, path);
  const TExchangeFormat format = FormatOption(Context, DetectFormat(content));

  // Every record is parsed, converted and checked before the table changes,
  // within the memory a file of this size may take.
  const std::size_t limit = ImportMemoryLimit(content.size());
  std::size_t held = 0;
  std::vector<TProfileTexts> profiles;
  try {
    ParseRecords(content, format, [&](TImportedRecord&& Record) {
      const auto refuse = [&](const std::string& Why) {
        Context.Failure(text::ImportFailed, {shownPath, std::to_string(Record.Line), Why});
      };
      std::array<std::string, ExchangeFieldCount> ansi;
      for (std::size_t i = 0; i < ExchangeFieldCount; ++i) {
        std::optional<std::string> converted = Utf8ToAnsi(Record.Values[i]);
        if (!converted) {
          refuse(Context.Fill(text::FieldNotInCodePage, {ExchangeFieldNames[i]}));
        }
        ansi[i] = std::move(*converted);
      }
      // What Apply would refuse, or list would print as a terminal's control.
      if (HasControlCharacter(ansi[0])) {
        refuse(Context.Fill(text::ControlCharacter, {ExchangeFieldNames[0]}));
      }
      if (UnsafeCommandValue(ansi[1])) {
        refuse(Context.Pick(text::UnsafeConnection));
      }
      TProfileTexts profile{std::move(ansi[1]), std::move(ansi[0]), std::move(ansi[2]),
                            std::move(ansi[3]), std::move(ansi[4]), std::move(ansi[5]),
                            std::move(ansi[6])};
      // Blanks alone, which a table may hold, import again as export wrote them.
      if (const std::optional<TAddressFault> fault =
              CheckProfileAddresses(profile, TBlankAddress::AsStored)) {
        refuse(AddressFaultText(Context, *fault));
      }
      CutToFields(profile);
      held += HeldBytes(profile);
      if (held > limit) {
        throw TImportError(Record.Line, TImportFault::TooLarge);
      }
      profiles.push_back(std::move(profile));
    });
  } catch (const TImportError& error) {
    Context.Failure(text::ImportFailed, {shownPath, std::to_string(error.Line),
                                         FaultText(Context, error, format, limit)});
  }
  content.clear();
  content.shrink_to_fit();

  TProfileFile file(Context);
  TStoreCounts stored;
  file.Change([&] {
    if (replace) {
      file.Table().ClearRecords();
    }
    stored = StoreProfiles(file.Table(), profiles);
    return true;
  });
  const int count = static_cast<int>(profiles.size());
  Context.Message(Context.Fill(text::Imported, {std::to_string(count), std::to_string(stored.Added),
                                                std::to_string(stored.Updated)}));
}

}  // namespace zandel::cli
