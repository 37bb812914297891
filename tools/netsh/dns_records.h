#pragma once
// The DNS servers each connection has put into the one resolver file, one
// record per connection as resolvconf keeps them, so that a change to one
// connection's servers leaves every other connection's, and the servers
// nobody recorded, where they are. Records live in this network namespace's
// runtime folder and are gone after a restart, as the connections' leases are.

#include <map>
#include <string>
#include <vector>

#include "tools/netlink/ipv4.h"

namespace zandel::netsh {

using ServerList = std::vector<std::string>;

ServerList ServerTexts(const std::vector<netlink::Ipv4>& Servers);

// The resolver's list once one connection's servers change from Old to New.
// A server of Old leaves the list unless another connection also holds it
// (HeldByOthers); New takes the place of the first server that left, or the
// front when none did, in its own order and without duplicates.
ServerList MergeLinkServers(const ServerList& Current, const ServerList& Old, const ServerList& New,
                            const ServerList& HeldByOthers);

// The records of this network namespace, keyed by interface name.
std::map<std::string, ServerList> ReadDnsRecords();
void WriteDnsRecord(const std::string& Interface, const ServerList& Servers);

}  // namespace zandel::netsh
