// The commands that touch the network: current reads the settings in force,
// apply runs the window's apply sequence on a stored profile.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/cli_context.h"
#include "app/cli/cli_messages.h"
#include "app/cli/cli_text.h"
#include "app/cli/json.h"
#include "app/operations/apply_sequence.h"
#include "app/operations/connection_sources.h"
#include "app/operations/connections_in_force.h"
#include "app/operations/elevated_apply.h"
#include "app/operations/profile_commands.h"
#include "app/operations/settings_readback.h"
#include "netconfig/command_runner.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel::cli {

namespace {

std::string JsonSettings(const TConnectionSettings& Settings) {
  const TCurrentSettings& values = Settings.Values;
  std::string text = "{";
  const std::pair<const char*, const std::string*> members[] = {
      {"connection", &Settings.Connection}, {"address", &values.Address}, {"mask", &values.Mask},
      {"gateway", &values.Gateway},         {"dns1", &values.Dns1},       {"dns2", &values.Dns2}};
  for (const auto& [name, value] : members) {
    text.append(text.size() == 1 ? "" : ", ")
        .append(JsonString(name))
        .append(": ")
        .append(JsonString(AnsiToUtf8(*value)));
  }
  return text + "}";
}

// The console as the sequence's front end: the profile's values, each
// command line on stdout before it runs, the checking on stderr.
class TConsoleApply final : public TApplyFrontEnd {
 public:
  TConsoleApply(const TCliContext& Context, TApplyValues Values)
      : FContext(Context), FValues(std::move(Values)) {}

  TApplyValues Values() override { return FValues; }
  void Step(TApplyStep Step) override {
    if (Step == TApplyStep::Checking) {
      FContext.Message(ApplyStepText(FContext.KoreanUI, Step));
    }
  }
  void CommandStarting(const std::string& CmdLine) override {
    FContext.Print("> " + CmdLine + "\n");
  }
  bool WorksWhileCommandsRun() const override { return false; }
  void WhileCommandRuns() override {}
  void CommandEnded(const std::string& /*CmdLine*/, const TCommandResult& /*Result*/) override {}
  void ProcessMessages() override {}

 private:
  const TCliContext& FContext;
  TApplyValues FValues;
};

// A profile applies its address automatically when it keeps none, and its
// DNS servers when it keeps no preferred one: what zandel-cli save stores for
// --auto-address and --auto-dns.
TApplyValues ProfileValues(TMemTable& Table) {
  const auto text = [&Table](std::string_view Field) {
    return Table.ReadFieldValue(Field).AsString();
  };
  TApplyValues values;
  values.Connection = text(FieldNetName.Name);
  values.Address = text(FieldAddress.Name);
  values.AutoAddress = values.Address.empty();
  values.Mask = text(FieldMask.Name);
  values.Gateway = text(FieldGateway.Name);
  values.Dns1 = text(FieldDNS1.Name);
  values.AutoDns = values.Dns1.empty();
  values.Dns2 = text(FieldDNS2.Name);
  return values;
}

}  // namespace

namespace {

std::string SourceText(const TCliContext& Context, TSettingSource Source) {
  switch (Source) {
    case TSettingSource::Dhcp:
      return Context.Pick(text::SourceDhcp);
    case TSettingSource::Static:
      return Context.Pick(text::SourceStatic);
    case TSettingSource::Unknown:
      break;
  }
  return Context.Pick(text::SourceUnknown);
}

std::string_view SourceWord(TSettingSource Source) {
  switch (Source) {
    case TSettingSource::Dhcp:
      return "dhcp";
    case TSettingSource::Static:
      return "static";
    case TSettingSource::Unknown:
      break;
  }
  return "unknown";
}

// The five values and the two sources, in force or asked, as one JSON object.
std::string JsonValues(TSettingSource Address, TSettingSource Dns, const TCurrentSettings& Values) {
  std::string text = "{\"addressSource\": " + JsonString(SourceWord(Address));
  const std::pair<const char*, const std::string*> members[] = {
      {"address", &Values.Address}, {"mask", &Values.Mask}, {"gateway", &Values.Gateway}};
  for (const auto& [name, value] : members) {
    text.append(", ").append(JsonString(name)).append(": ").append(JsonString(AnsiToUtf8(*value)));
  }
  text.append(", \"dnsSource\": ").append(JsonString(SourceWord(Dns)));
  text.append(", \"dns1\": ").append(JsonString(AnsiToUtf8(Values.Dns1)));
  text.append(", \"dns2\": ").append(JsonString(AnsiToUtf8(Values.Dns2)));
  return text + "}";
}

TSettingSource AskedSource(bool Automatic) {
  return Automatic ? TSettingSource::Dhcp : TSettingSource::Static;
}

// What is in force beside what the profile asks, and the commands apply
// would run; runs none of them.
// Profile is the name in UTF-8, by its real text.
void DryRunApply(const TCliContext& Context, const std::string& Profile,
                 const TApplyValues& Values) {
  // A name cut as a profile keeps it stands for its connection.
  const TConnectionSettings found = ConnectionInForce(Context, Values.Connection);
  const TCurrentSettings& inForce = found.Values;
  const TConnectionSources sources =
      ReadConnectionSources(Context.Services.Commands, found.Connection);
  const TCurrentSettings asked{
      Values.AutoAddress ? "" : Values.Address, Values.AutoAddress ? "" : Values.Mask,
      Values.AutoAddress ? "" : Values.Gateway, Values.AutoDns ? "" : Values.Dns1,
      Values.AutoDns ? "" : Values.Dns2};
  const TApplyPlan plan = PlanApply(Context.KoreanUI, Context.Services.Commands, Values);

  if (Context.Invocation.Has("json")) {
    std::string json = "{\"connection\": " + JsonString(AnsiToUtf8(found.Connection));
    json.append(", \"profile\": ").append(JsonString(Profile));
    json.append(",\n  \"inForce\": ").append(JsonValues(sources.Address, sources.Dns, inForce));
    json.append(",\n  \"asked\": ")
        .append(JsonValues(AskedSource(Values.AutoAddress), AskedSource(Values.AutoDns), asked));
    json.append(",\n  \"commands\": [");
    for (const std::string& command : plan.Commands) {
      json.append(command == plan.Commands.front() ? "" : ", ")
          .append(JsonString(AnsiToUtf8(command)));
    }
    json.append("],\n  \"refusal\": ")
        .append(plan.Refusal ? JsonString(AnsiToUtf8(*plan.Refusal)) : "null")
        .append("}\n");
    Context.Console.Out(json);
    return;
  }
  const std::string none = Context.Pick(text::NoneValue);
  const auto shown = [&none](const std::string& Value) { return Value.empty() ? none : Value; };
  const std::string header =
      Context.FillUtf8(text::DryRunHeader, {AnsiToUtf8(found.Connection), Profile}) + "\n";
  std::string report;
  const auto line = [&](const TUiText& Label, const std::string& Now, const std::string& Asked) {
    report.append(Context.Pick(Label)).append(": ").append(Now).append(" -> ").append(Asked);
    report.append("\n");
  };
  line(text::AddressSourceLabel, SourceText(Context, sources.Address),
       SourceText(Context, AskedSource(Values.AutoAddress)));
  line(text::AddressLabel, shown(inForce.Address), shown(asked.Address));
  line(text::MaskLabel, shown(inForce.Mask), shown(asked.Mask));
  line(text::GatewayLabel, shown(inForce.Gateway), shown(asked.Gateway));
  line(text::DnsSourceLabel, SourceText(Context, sources.Dns),
       SourceText(Context, AskedSource(Values.AutoDns)));
  line(text::Dns1Label, shown(inForce.Dns1), shown(asked.Dns1));
  line(text::Dns2Label, shown(inForce.Dns2), shown(asked.Dns2));
  if (plan.Refusal) {
    report.append(Context.Fill(text::WouldRefuse, {*plan.Refusal})).append("\n");
  } else {
    report.append(Context.Pick(text::WouldRun)).append("\n");
    for (const std::string& command : plan.Commands) {
      report.append("> ").append(command).append("\n");
    }
  }
  Context.PrintUtf8(header + AnsiToUtf8(report));
  Context.Message(Context.Pick(text::NothingRun));
}

}  // namespace

TConnectionSettings ConnectionInForce(const TCliContext& Context, const std::string& Connection) {
  const TConnectionInForce read = ReadConnectionInForce(Context.Services.Commands, Connection);
  if (!read.Read) {
    Context.Failure(text::NotRead);
  }
  if (!read.Found) {
    Context.Failure(text::NotListed, {Connection});
  }
  return *read.Found;
}

void ApplyCommand(const TCliContext& Context) {
  const TRealText name = Context.RealText(Context.Invocation.Positionals.at(0));
  const std::optional<int> trial = TrialSeconds(Context);
  if (Context.Invocation.Has("json") && !Context.Invocation.Has("dry-run")) {
    Context.Usage(text::Requires, {"--json", "--dry-run"});
  }
  if (trial && Context.Invocation.Has("dry-run")) {
    Context.Usage(text::Conflict, {"--try", "--dry-run"});
  }
  if (!trial && Context.Invocation.Has("no-wait")) {
    Context.Usage(text::Requires, {"--no-wait", "--try"});
  }
  TApplyValues values;
  {
    TProfileFile file(Context);
    if (!FindProfile(file.Table(), name.Ansi, name.Original)) {
      Context.FailureUtf8(text::ProfileNotFound, {StoredToUtf8(name.Ansi, name.Original)});
    }
    // netsh takes its command lines in the code page: a value it cannot
    // hold would change something else than the profile names.
    TProfileTexts texts;
    TProfileOriginals originals;
    ReadProfile(file.Table(), texts, originals);
    for (std::size_t field = 0; field < originals.size(); ++field) {
      const bool profileName = field == 1;  // TProfileTexts::Name, which netsh never gets
      if (!profileName && !originals[field].empty()) {
        Context.Failure(text::ValueNotInCodePage, {ProfileTextName(field, Context.KoreanUI)});
      }
    }
    values = ProfileValues(file.Table());
  }
  if (const std::optional<std::string> connection = Context.OptionText("connection")) {
    values.Connection = *connection;
  }
  if (Context.Invocation.Has("dry-run")) {
    DryRunApply(Context, StoredToUtf8(name.Ansi, name.Original), values);
  } else if (trial) {
    TryApply(Context, values, *trial);
  } else {
    ConsoleApply(Context, values);
  }
}

void ConsoleApply(const TCliContext& Context, const TApplyValues& Values) {
  TConsoleApply frontEnd(Context, Values);
  const TApplyOutcome outcome = RunApply(Context.KoreanUI, Context.Services, frontEnd);
  if (outcome.ConsentRefused) {
    throw TCliFailure(ConsentRefusedText(Context.KoreanUI), true);
  }
  // The outcome goes to stdout on success, to stderr with its reasons on
  // failure; what the connection now has to stdout in both cases.
  std::string report = outcome.Success ? ApplyOutcomeText(Context.KoreanUI, true) + "\n" : "";
  if (!outcome.ReadBack.empty()) {
    report.append(report.empty() ? "" : "\n").append(outcome.ReadBack).append("\n");
  }
  Context.Print(report);
  if (!outcome.Success) {
    std::string failure = ApplyOutcomeText(Context.KoreanUI, false);
    if (!outcome.Details.empty()) {
      failure.append("\n").append(outcome.Details);
    }
    throw TCliFailure(failure, true);
  }
}

void CurrentCommand(const TCliContext& Context) {
  const bool one = !Context.Invocation.Positionals.empty();
  std::vector<TConnectionSettings> shown;
  if (one) {
    // Found as the window finds it: a name cut as a profile keeps it stands
    // for its connection, which is shown by its full name.
    const std::string connection = Context.Text(Context.Invocation.Positionals[0]);
    const TConnectionInForce read = ReadConnectionInForce(Context.Services.Commands, connection);
    if (!read.Read) {
      Context.Failure(text::NotRead);
    }
    if (!read.Found) {
      Context.Failure(text::NotListed, {connection});
    }
    shown.push_back(*read.Found);
  } else {
    std::optional<std::vector<TConnectionSettings>> all =
        ReadSettingsInForce(Context.Services.Commands);
    if (!all) {
      Context.Failure(text::NotRead);
    }
    shown = std::move(*all);
  }

  if (Context.Invocation.Has("json")) {
    std::string json;
    for (const TConnectionSettings& settings : shown) {
      json.append(json.empty() ? "" : ",\n  ").append(JsonSettings(settings));
    }
    if (!one) {
      json = shown.empty() ? "[]" : "[\n  " + json + "\n]";
    }
    Context.Console.Out(json + "\n");
    return;
  }
  std::string text;
  for (const TConnectionSettings& settings : shown) {
    text.append(text.empty() ? "" : "\n").append(SettingsInForceText(Context.KoreanUI, settings));
    text.append("\n");
  }
  Context.Print(text);
}

}  // namespace zandel::cli
