#pragma once
// Where a connection's DNS servers go when no network manager holds them:
// systemd-resolved's servers for the link when /etc/resolv.conf is its file;
// else resolvconf's record for the link where resolvconf is installed; else
// the resolver file itself, with our own record per link (dns_records.h).
// Every way changes only the named link's servers.

#include <string>

#include "tools/netlink/rtnetlink.h"
#include "tools/netsh/dns_records.h"

namespace zandel::netsh {

enum class DnsKeeper { Resolved, Resolvconf, ResolverFile };

DnsKeeper FindDnsKeeper(const std::string& ResolverPath);
const char* KeeperName(DnsKeeper Keeper);

// Servers empty: the link has none of its own.
void SetLinkServers(const netlink::Link& Link, const ServerList& Servers,
                    const std::string& ResolverPath);

// Raises NetshError, saying why, when SetLinkServers could not change the
// servers now: systemd-resolved not running where it keeps them, a resolver
// file that cannot be written. Changes nothing; made before a command's
// first change.
void CheckLinkServersCanChange(const std::string& ResolverPath);

// The link's servers as they were last set through SetLinkServers, for
// "add dns" to extend; empty when none are known.
ServerList LinkServers(const netlink::Link& Link);

}  // namespace zandel::netsh
