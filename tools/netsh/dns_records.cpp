/*
 * Stores each connection's DNS servers as a small text file named after the interface, and works
 * out the resolver's new list when one connection's servers change. The merge itself touches no
 * file: its caller reads the records, merges, and writes the new record afterwards.
 */
#include "tools/netsh/dns_records.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tools/netsh/state_files.h"

namespace zandel::netsh {
namespace {

namespace fs = std::filesystem;

bool Holds(const ServerList& List, const std::string& Server) {
  return std::find(List.begin(), List.end(), Server) != List.end();
}

}  // namespace

ServerList ServerTexts(const std::vector<netlink::Ipv4>& Servers) {
  ServerList texts;
  texts.reserve(Servers.size());
  for (const netlink::Ipv4 server : Servers) {
    texts.push_back(netlink::FormatIpv4(server));
  }
  return texts;
}

ServerList MergeLinkServers(const ServerList& Current, const ServerList& Old, const ServerList& New,
                            const ServerList& HeldByOthers) {
  ServerList kept;
  // An index into kept, not Current; kept only grows at its end, so it stays valid. With Current
  // A, B, C, Old B and New D, B leaves when kept holds one entry, place is 1, and the result is A,
  // D, C.
  std::size_t place = 0;
  bool placed = false;
  for (const std::string& server : Current) {
    const bool leaves = Holds(Old, server) && !Holds(HeldByOthers, server);
    if (leaves || Holds(New, server) || Holds(kept, server)) {
      if (leaves && !placed) {
        place = kept.size();
        placed = true;
      }
      continue;
    }
    kept.push_back(server);
  }
  ServerList fresh;
  for (const std::string& server : New) {
    if (!Holds(fresh, server)) {
      fresh.push_back(server);
    }
  }
  kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(place), fresh.begin(), fresh.end());
  return kept;
}

std::map<std::string, ServerList> ReadDnsRecords() {
  std::map<std::string, ServerList> records;
  std::error_code error;
  // If the folder cannot be opened, the loop does not run and the map is empty.
  for (const auto& entry : fs::directory_iterator(RuntimeFolder() / "dns", error)) {
    std::ifstream file(entry.path());
    ServerList& servers = records[entry.path().filename().string()];
    for (std::string server; file >> server;) {
      servers.push_back(server);
    }
  }
  return records;
}

void WriteDnsRecord(const std::string& Interface, const ServerList& Servers) {
  std::string text;
  for (const std::string& server : Servers) {
    text += server + '\n';
  }
  WriteState(NewFileFor(Interface, "", "dns"), text);
}

}  // namespace zandel::netsh
