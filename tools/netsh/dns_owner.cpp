#include "tools/netsh/dns_owner.h"

#include <algorithm>

#include "tools/netlink/resolv_conf.h"
#include "tools/netsh/bus_module.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/program.h"
#include "tools/netsh/resolver_file.h"

namespace zandel::netsh {
namespace {

// resolvconf's record for a link names the link and who wrote it, as
// "eth0.dhclient" does.
constexpr const char* RecordSuffix = ".netsh";

void SetResolvconfServers(const netlink::Link& Link, const ServerList& Servers) {
  const std::string program = FindSystemProgram("resolvconf").value_or("resolvconf");
  const std::string record = Link.Name + RecordSuffix;
  // An empty list deletes the record instead of adding an empty one. The exit status is ignored,
  // so deleting a record that was never made is no error, while a failed add below is.
  if (Servers.empty()) {
    RunAndWait({program, "-d", record, "-f"}, "", Output::Discarded);
    return;
  }
  std::string text;
  for (const std::string& server : Servers) {
    text += "nameserver " + server + "\n";
  }
  if (RunAndWait({program, "-a", record}, text, Output::Discarded) != 0) {
    throw NetshError(
        ManagerRefusedText("resolvconf", "it could not record the DNS servers of " + Link.Name));
  }
}

// The link's record is written under the resolver file's lock, so a second
// netsh never reads a record older than the file it changes.
void SetFileServers(const netlink::Link& Link, const ServerList& Servers,
                    const std::string& ResolverPath) {
  ChangeResolverFile(
      ResolverPath,
      [&](const std::string& Text) {
        std::map<std::string, ServerList> records = ReadDnsRecords();
        const ServerList old = records[Link.Name];
        ServerList others;
        for (const auto& [name, servers] : records) {
          if (name != Link.Name) {
            others.insert(others.end(), servers.begin(), servers.end());
          }
        }
        return netlink::WithNameServers(
            Text, MergeLinkServers(netlink::NameServers(Text), old, Servers, others));
      },
      [&] { WriteDnsRecord(Link.Name, Servers); });
}

}  // namespace

DnsKeeper FindDnsKeeper(const std::string& ResolverPath) {
  // Tested first, so systemd-resolved is chosen even where resolvconf is installed too.
  if (netlink::IsResolvedFile(ResolverPath)) {
    return DnsKeeper::Resolved;
  }
  if (FindSystemProgram("resolvconf")) {
    return DnsKeeper::Resolvconf;
  }
  return DnsKeeper::ResolverFile;
}

const char* KeeperName(DnsKeeper Keeper) {
  switch (Keeper) {
    case DnsKeeper::Resolved:
      return "systemd-resolved";
    case DnsKeeper::Resolvconf:
      return "resolvconf";
    default:
      return "the resolver file";
  }
}

void SetLinkServers(const netlink::Link& Link, const ServerList& Servers,
                    const std::string& ResolverPath) {
  switch (FindDnsKeeper(ResolverPath)) {
    case DnsKeeper::Resolved:
      RequireSystemBus().SetResolvedServers(Link, Servers);
      break;
    case DnsKeeper::Resolvconf:
      SetResolvconfServers(Link, Servers);
      break;
    case DnsKeeper::ResolverFile:
      SetFileServers(Link, Servers, ResolverPath);
      return;
  }
  WriteDnsRecord(Link.Name, Servers);
}

void CheckLinkServersCanChange(const std::string& ResolverPath) {
  switch (FindDnsKeeper(ResolverPath)) {
    case DnsKeeper::Resolved: {
      if (!RequireSystemBus().HasOwner("org.freedesktop.resolve1")) {
        throw NetshError(DnsKeeperNotRunningText("systemd-resolved", ResolverPath));
      }
      break;
    }
    case DnsKeeper::Resolvconf:
      break;
    case DnsKeeper::ResolverFile:
      CheckResolverFileWritable(ResolverPath);
      break;
  }
}

ServerList LinkServers(const netlink::Link& Link) {
  std::map<std::string, ServerList> records = ReadDnsRecords();
  // A link without a record gets an empty list, as the lookup adds one to this local map.
  return records[Link.Name];
}

}  // namespace zandel::netsh
