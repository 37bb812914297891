#pragma once
// The resolver configuration's text ("nameserver ADDRESS" lines among
// comments, "search" and "options"): the servers it lists, and the same text
// with another list. Pure functions, but for IsResolvedFile; the tools do the
// file access.

#include <string>
#include <string_view>
#include <vector>

namespace zandel::netlink {

inline constexpr const char* ResolverFile = "/etc/resolv.conf";
// Where systemd-resolved lists the servers it asks: its stub file, to which
// /etc/resolv.conf leads, names only resolved's own local address.
inline constexpr const char* ResolvedServersFile = "/run/systemd/resolve/resolv.conf";

// Whether the file Path leads to is one systemd-resolved writes (its stub or
// its list) or the stub it ships: then resolved keeps the servers, per link.
bool IsResolvedFile(const std::string& Path);

// Every server of a "nameserver" line, in file order, as written.
std::vector<std::string> NameServers(std::string_view Text);

// The text with its "nameserver" lines replaced by one line per server. The
// new lines stand where the first old one stood (at the end when there was
// none), so comments and the other keywords keep their place.
std::string WithNameServers(std::string_view Text, const std::vector<std::string>& Servers);

}  // namespace zandel::netlink
