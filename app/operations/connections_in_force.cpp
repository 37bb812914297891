#include "app/operations/connections_in_force.h"

#include <utility>

#include "netconfig/ipconfig_capture.h"
#include "profiles/profile_fields.h"

namespace zandel {

namespace {

bool SameBytes(std::string_view A, std::string_view B) {
  return A == B;
}

// The index of the name Name stands for, by FindConnection's rule.
std::optional<std::size_t> FindName(const std::vector<std::string_view>& Names,
                                    std::string_view Name, const TSameName& Same) {
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Same(Names[i], Name)) {
      return i;
    }
  }
  const auto cut = static_cast<std::size_t>(FieldNetName.Size);
  if (Name.size() != cut) {
    return std::nullopt;
  }
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Names[i].size() > cut && Names[i].starts_with(Name)) {
      if (found) {
        return std::nullopt;
      }
      found = i;
    }
  }
  return found;
}

std::vector<std::string_view> NamesOf(const TConnectionList& List) {
  std::vector<std::string_view> names;
  names.reserve(List.size());
  for (const TConnectionSettings& each : List) {
    names.emplace_back(each.Connection);
  }
  return names;
}

std::optional<TConnectionList> ReportInForce(const TCommandServices& Commands) {
  const TCommandResult output = CaptureIpconfig(Commands, true);
  if (output.Outcome != platform::ProcessOutcome::Exited) {
    return std::nullopt;
  }
  return ReportedConnections(output.Text);
}

TSameName SystemMatch(const TCommandServices& Commands) {
  return Commands.SameConnectionName ? Commands.SameConnectionName : TSameName(SameBytes);
}

}  // namespace

const TConnectionSettings* FindConnection(const TConnectionList& List, std::string_view Name,
                                          const TSameName& Same) {
  const std::optional<std::size_t> index = FindName(NamesOf(List), Name, Same);
  return index ? &List[*index] : nullptr;
}

std::optional<TConnectionList> SystemConnections(const TCommandServices& Commands) {
  if (!Commands.ConnectionAdapters) {
    return std::nullopt;
  }
  const std::optional<std::vector<platform::AdapterSettings>> adapters =
      Commands.ConnectionAdapters();
  if (!adapters) {
    return std::nullopt;
  }
  TConnectionList list;
  for (const platform::AdapterSettings& each : *adapters) {
    list.push_back({each.Name, {each.Address, each.Mask, each.Gateway, each.Dns1, each.Dns2}});
  }
  return list;
}

TConnectionList ReportedConnections(std::string_view Report) {
  const TIpconfigReport report(SplitIpconfigLines(Report));
  TConnectionList list;
  for (std::string& name : report.ConnectionNames()) {
    TCurrentSettings values = report.CurrentSettings(name, TCurrentSettings());
    list.push_back({std::move(name), std::move(values)});
  }
  return list;
}

std::optional<TConnectionList> ReadSettingsInForce(const TCommandServices& Commands) {
  if (std::optional<TConnectionList> system = SystemConnections(Commands)) {
    return system;
  }
  return ReportInForce(Commands);
}

TConnectionInForce ReadConnectionInForce(const TCommandServices& Commands, std::string_view Name) {
  TConnectionInForce inForce;
  if (const std::optional<TConnectionList> system = SystemConnections(Commands)) {
    inForce.Read = true;
    if (const TConnectionSettings* found = FindConnection(*system, Name, SystemMatch(Commands))) {
      inForce.Found = *found;
      return inForce;
    }
  }
  const std::optional<TConnectionList> reported = ReportInForce(Commands);
  if (!reported) {
    return inForce;
  }
  inForce.Read = true;
  if (const TConnectionSettings* found = FindConnection(*reported, Name, SameBytes)) {
    inForce.Found = *found;
  }
  return inForce;
}

TCurrentSettings CurrentSettingsOf(const std::optional<TConnectionList>& System,
                                   std::string_view Report, std::string_view Name,
                                   const TSameName& Same, TCurrentSettings Present) {
  if (System) {
    if (const TConnectionSettings* found = FindConnection(*System, Name, Same)) {
      return found->Values;
    }
  }
  const TIpconfigReport report(SplitIpconfigLines(Report));
  const std::vector<std::string> names = report.ConnectionNames();
  const std::optional<std::size_t> index = FindName({names.begin(), names.end()}, Name, SameBytes);
  // A name the report does not list reads the whole report, as before
  // connections were told apart.
  return report.CurrentSettings(index ? std::string_view(names[*index]) : Name, std::move(Present));
}

std::string ConnectionToApply(const TCommandServices& Commands, std::string_view Name) {
  if (Name.size() != static_cast<std::size_t>(FieldNetName.Size)) {
    return std::string(Name);
  }
  const auto whole = [Name](const TConnectionSettings* Found) {
    return Found != nullptr && Found->Connection.size() > Name.size() ? Found->Connection
                                                                      : std::string(Name);
  };
  if (const std::optional<TConnectionList> system = SystemConnections(Commands)) {
    if (const TConnectionSettings* found = FindConnection(*system, Name, SystemMatch(Commands))) {
      return whole(found);
    }
  }
  const TCommandResult output = CaptureIpconfig(Commands, false);
  if (output.Outcome != platform::ProcessOutcome::Exited) {
    return std::string(Name);
  }
  TConnectionList listed;
  for (std::string& name : ParseConnectionNames(SplitIpconfigLines(output.Text))) {
    listed.push_back({std::move(name), {}});
  }
  return whole(FindConnection(listed, Name, SameBytes));
}

}  // namespace zandel
