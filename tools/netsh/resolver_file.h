#pragma once
// Changes the server list of the resolver file in place. Inside
// "ip netns exec" the file is the namespace's own, bind-mounted over
// /etc/resolv.conf: a bind-mounted file cannot be replaced by a rename, so it
// is rewritten through the open file, under a lock against a second netsh.

#include <functional>
#include <string>
#include <vector>

namespace zandel::netsh {

using ServerList = std::vector<std::string>;

void ChangeNameServers(const std::string& Path,
                       const std::function<ServerList(ServerList)>& Change);

}  // namespace zandel::netsh
