#pragma once
// The connections a profile can be applied to and the settings each has in
// force, as Get Current set, the read-back after Apply and zandel-cli current
// show them: the system's adapter data where the platform reads it
// (Windows), ipconfig's report elsewhere and for a connection that data does
// not name. A connection box holds at most the profile field's 25 bytes, so a
// name cut there still stands for its connection. ANSI texts; one thread.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "netconfig/command_runner.h"
#include "netconfig/ipconfig_parser.h"

namespace zandel {

struct TConnectionSettings {
  std::string Connection;
  TCurrentSettings Values;
};
using TConnectionList = std::vector<TConnectionSettings>;
using TSameName = std::function<bool(std::string_view A, std::string_view B)>;

// The entry of List that Name stands for: the first it names (as Same
// matches names), else the one entry whose longer name begins with Name
// when Name is as long as the connection field holds, the cut a stored
// profile makes; nothing otherwise, also when several names begin so.
const TConnectionSettings* FindConnection(const TConnectionList& List, std::string_view Name,
                                          const TSameName& Same);

// The system's connections with their values; nothing where the platform
// keeps no adapter data.
std::optional<TConnectionList> SystemConnections(const TCommandServices& Commands);

// The connections of ipconfig's report (ANSI text), each with its own
// section's values.
TConnectionList ReportedConnections(std::string_view Report);

// Every connection with its values: the system's, else those "ipconfig /all"
// reports; nothing when neither can be read.
std::optional<TConnectionList> ReadSettingsInForce(const TCommandServices& Commands);

struct TConnectionInForce {
  bool Read = false;  // the system's data or ipconfig's report was read
  std::optional<TConnectionSettings> Found;
};

// The one connection Name stands for (FindConnection): in the system's data,
// else, with "ipconfig /all" run only then, in its report.
TConnectionInForce ReadConnectionInForce(const TCommandServices& Commands, std::string_view Name);

// The boxes of Get Current set for the connection Name stands for: the
// system's values when its data names it, else those of ipconfig's Report
// (ANSI text), which keeps Present where it names no connection at all.
TCurrentSettings CurrentSettingsOf(const std::optional<TConnectionList>& System,
                                   std::string_view Report, std::string_view Name,
                                   const TSameName& Same, TCurrentSettings Present);

// The name the netsh commands get for the box's Name: the full name of the
// connection a cut Name stands for, Name itself otherwise. Only a name of
// the cut's length is looked for: in the system's data, else, with plain
// "ipconfig" run only then, in its report.
std::string ConnectionToApply(const TCommandServices& Commands, std::string_view Name);

}  // namespace zandel
