/*
 * Tests the reading and rewriting of resolver text on strings in memory, and the recognition of
 * resolved's files on symbolic links made in a temporary folder. The machine's own
 * /etc/resolv.conf is not touched.
 */
#include "tools/netlink/resolv_conf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zandel::netlink {
namespace {

using Servers = std::vector<std::string>;

// The text mixes what must count (leading blanks, a tab, a trailing comment, an IPv6 server, a
// last line without a newline) with what must not: the longer word "nameservers" and a
// commented-out line.
TEST(NameServers, ReadsEveryServerLineInOrder) {
  const std::string text =
      "# written by hand\n"
      "search example.org\n"
      "nameserver 10.0.0.53\n"
      "  nameserver\t10.0.0.54   # the spare\n"
      "nameserver fe80::1\n"
      "nameservers 1.1.1.1\n"
      "#nameserver 9.9.9.9\n"
      "options edns0\n"
      "nameserver 10.0.0.55";
  EXPECT_EQ(NameServers(text), (Servers{"10.0.0.53", "10.0.0.54", "fe80::1", "10.0.0.55"}));
  EXPECT_EQ(NameServers(""), Servers{});
}

TEST(WithNameServers, ReplacesTheListWhereItStood) {
  const std::string text =
      "# generated\n"
      "search example.org\n"
      "nameserver 10.0.0.53\n"
      "options edns0\n"
      "nameserver 10.0.0.54\n";
  EXPECT_EQ(WithNameServers(text, {"192.0.2.1", "192.0.2.2"}),
            "# generated\n"
            "search example.org\n"
            "nameserver 192.0.2.1\n"
            "nameserver 192.0.2.2\n"
            "options edns0\n");
  // An empty list removes the old lines and puts nothing in their place.
  EXPECT_EQ(WithNameServers(text, {}),
            "# generated\n"
            "search example.org\n"
            "options edns0\n");
}

TEST(WithNameServers, AppendsToATextWithoutServers) {
  EXPECT_EQ(WithNameServers("", {"192.0.2.1"}), "nameserver 192.0.2.1\n");
  // The last line has no newline here; one must be added first, or the new server would run into
  // the search line.
  EXPECT_EQ(WithNameServers("search lan", {"192.0.2.1"}), "search lan\nnameserver 192.0.2.1\n");
}

}  // namespace
}  // namespace zandel::netlink

namespace zandel::netlink {
namespace {

// Links as distributions make /etc/resolv.conf, some leading nowhere yet
// because resolved has not written its file.
TEST(IsResolvedFile, FollowsTheLinksToResolvedsFiles) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(::testing::TempDir()) / "resolved-links";
  // Clears what an interrupted earlier run may have left, since an existing link would make
  // `create_symlink` fail.
  fs::remove_all(folder);
  fs::create_directories(folder / "etc");
  // The "resolve-other" entry shows that a folder whose name merely begins like resolved's must
  // not match.
  const std::vector<std::pair<std::string, bool>> targets{
      {"/run/systemd/resolve/stub-resolv.conf", true},
      {"/run/systemd/resolve/resolv.conf", true},
      {"/usr/lib/systemd/resolv.conf", true},
      {"/run/resolvconf/resolv.conf", false},
      {"/run/systemd/resolve-other/resolv.conf", false},
  };
  for (const auto& [target, resolved] : targets) {
    const fs::path link = folder / "etc" / "resolv.conf";
    // Removes the link itself, not the file it leads to.
    fs::remove(link);
    fs::create_symlink(target, link);
    EXPECT_EQ(IsResolvedFile(link.string()), resolved) << target;
  }
  // A relative link to a link.
  fs::remove(folder / "etc" / "resolv.conf");
  fs::create_symlink("/run/systemd/resolve/stub-resolv.conf", folder / "stub");
  // A relative target counts from the folder that holds the link, so "../stub" in etc is the stub
  // link one level up, which leads on to resolved's file.
  fs::create_symlink("../stub", folder / "etc" / "resolv.conf");
  EXPECT_TRUE(IsResolvedFile((folder / "etc" / "resolv.conf").string()));
  // A plain file is nobody's but its own.
  fs::remove(folder / "etc" / "resolv.conf");
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // next line looks at the file.
  std::ofstream(folder / "etc" / "resolv.conf") << "nameserver 10.0.0.53\n";
  EXPECT_FALSE(IsResolvedFile((folder / "etc" / "resolv.conf").string()));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zandel::netlink
