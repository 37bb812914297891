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

void ApplyCommand(const TCliContext& Context) {
  const TRealText name = Context.RealText(Context.Invocation.Positionals.at(0));
  TApplyValues values;
  {
    TProfileFile file(Context);
    if (!FindProfile(file.Table(), name.Ansi, name.Original)) {
      Context.Failure(text::ProfileNotFound, {name.Ansi});
    }
    // netsh takes its command lines in the code page: a value it cannot
    // hold would change something else than the profile names.
    for (const TProfileField& field : ProfileFields) {
      if (field.Name != FieldPName.Name && !file.Table().ReadFieldOriginal(field.Name).empty()) {
        Context.Failure(text::FieldNotInCodePage, {field.Name});
      }
    }
    values = ProfileValues(file.Table());
  }
  if (const std::optional<std::string> connection = Context.OptionText("connection")) {
    values.Connection = *connection;
  }

  TConsoleApply frontEnd(Context, values);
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
