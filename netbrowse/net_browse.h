#pragma once
// Lists the servers of the network neighbourhood into a list of names. The
// walk runs on the calling thread and blocks it until every reachable
// container has answered.

#include <functional>
#include <string>

#include "platform/net_enum.h"

namespace zandel {

// Appends one name at the end of the target list; may throw, which ends the
// whole walk.
using AppendName = std::function<void(const std::string& Name)>;

// Walks the whole tree from the root. A failure to enumerate is not reported.
void ListNetworkServers(platform::NetEnumSource& Source, const AppendName& Target);

// Enumerates the container Parent (the root when null), appends the remote
// name of every server in it and descends into every container, depth-first.
void EnumContainer(platform::NetEnumSource& Source, const platform::NetEntry* Parent,
                   const AppendName& Target);

}  // namespace zandel
