// The commands that touch the network: current reads the settings in force,
// apply runs the window's apply sequence on a stored profile.

#include <string>
#include <vector>

#include "app/cli/cli_context.h"
#include "app/cli/cli_messages.h"
#include "app/cli/cli_text.h"
#include "app/cli/json.h"
#include "app/settings_readback.h"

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

}  // namespace

void CurrentCommand(const TCliContext& Context) {
  const std::optional<std::vector<TConnectionSettings>> all =
      ReadSettingsInForce(Context.Services.CaptureIpconfig);
  if (!all) {
    Context.Failure(text::NotRead);
  }
  std::vector<TConnectionSettings> shown = *all;
  const bool one = !Context.Invocation.Positionals.empty();
  if (one) {
    const std::string connection = Context.Text(Context.Invocation.Positionals[0]);
    std::erase_if(shown,
                  [&](const TConnectionSettings& Each) { return Each.Connection != connection; });
    if (shown.empty()) {
      Context.Failure(text::NotListed, {connection});
    }
    shown.resize(1);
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
