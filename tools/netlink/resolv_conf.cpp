/*
 * Reads and replaces the nameserver lines of resolver text, and tells whether a path leads to a
 * file of systemd-resolved. Both text functions split their input into views of the caller's text
 * and copy only what they return. Reading needs a server after the keyword, while replacing also
 * takes out a line that holds the keyword alone.
 */
#include "tools/netlink/resolv_conf.h"

#include <filesystem>

namespace zandel::netlink {
namespace {

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

// A final newline adds no empty last line, but empty lines in between are kept: "a\n\nb\n" gives
// "a", "" and "b". A carriage return stays on its line.
std::vector<std::string_view> Lines(std::string_view Text) {
  std::vector<std::string_view> lines;
  while (!Text.empty()) {
    const std::size_t end = Text.find('\n');
    lines.push_back(Text.substr(0, end));
    if (end == std::string_view::npos) {
      break;
    }
    Text.remove_prefix(end + 1);
  }
  return lines;
}

// The server of a "nameserver" line, empty for every other line.
std::string_view ServerOf(std::string_view Line) {
  std::size_t pos = 0;
  while (pos < Line.size() && IsBlank(Line[pos])) {
    ++pos;
  }
  constexpr std::string_view Keyword = "nameserver";
  if (Line.substr(pos, Keyword.size()) != Keyword) {
    return {};
  }
  pos += Keyword.size();
  // The blank is required so that a longer word such as "nameservers" does not match.
  if (pos >= Line.size() || !IsBlank(Line[pos])) {
    return {};
  }
  while (pos < Line.size() && IsBlank(Line[pos])) {
    ++pos;
  }
  std::size_t end = pos;
  while (end < Line.size() && !IsBlank(Line[end]) && Line[end] != '\r' && Line[end] != '#' &&
         Line[end] != ';') {
    ++end;
  }
  return Line.substr(pos, end - pos);
}

bool IsNameServerLine(std::string_view Line) {
  std::size_t pos = 0;
  while (pos < Line.size() && IsBlank(Line[pos])) {
    ++pos;
  }
  constexpr std::string_view Keyword = "nameserver";
  return Line.substr(pos, Keyword.size()) == Keyword &&
         (pos + Keyword.size() == Line.size() || IsBlank(Line[pos + Keyword.size()]));
}

}  // namespace

std::vector<std::string> NameServers(std::string_view Text) {
  std::vector<std::string> servers;
  for (std::string_view line : Lines(Text)) {
    if (std::string_view server = ServerOf(line); !server.empty()) {
      servers.emplace_back(server);
    }
  }
  return servers;
}

// The new servers take the place of the first nameserver line, the later ones are dropped, and
// without such a line they go at the end. An empty list thus removes the old servers. Other lines
// keep their order, and a last line without a newline gains one.
std::string WithNameServers(std::string_view Text, const std::vector<std::string>& Servers) {
  std::string serverLines;
  for (const std::string& server : Servers) {
    serverLines += "nameserver " + server + "\n";
  }
  std::string result;
  bool placed = false;
  for (std::string_view line : Lines(Text)) {
    if (IsNameServerLine(line)) {
      if (!placed) {
        result += serverLines;
        placed = true;
      }
      continue;
    }
    result.append(line);
    result += '\n';
  }
  if (!placed) {
    result += serverLines;
  }
  return result;
}

bool IsResolvedFile(const std::string& Path) {
  namespace fs = std::filesystem;
  // Followed link by link: before resolved first runs, the link into its
  // folder leads nowhere yet, and the file is still resolved's.
  fs::path target = Path;
  std::error_code error;
  // The limit of 40 hops ends a cycle of links.
  for (int hop = 0; hop < 40 && fs::is_symlink(target, error); ++hop) {
    const fs::path next = fs::read_symlink(target, error);
    if (error) {
      return false;
    }
    // A relative link counts from the folder it lies in: /etc/resolv.conf pointing to
    // ../run/systemd/resolve/x becomes /run/systemd/resolve/x. An absolute one replaces the path.
    target = (target.parent_path() / next).lexically_normal();
  }
  // The weak form accepts a folder that does not exist yet and still resolves links in the part
  // that does.
  const std::string folder = fs::weakly_canonical(target.parent_path(), error).string();
  const std::string name = target.filename().string();
  return !error && (folder == "/run/systemd/resolve" ||
                    (folder == "/usr/lib/systemd" && name == "resolv.conf"));
}

}  // namespace zandel::netlink
