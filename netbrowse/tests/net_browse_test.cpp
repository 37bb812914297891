/*
 * Walks scripted network trees and checks which names are appended, the order in which containers
 * are opened and closed, how many entries each batch asks for, and how failures end a level or the
 * whole walk. A test builds a tree, wraps it in a ScriptedNetSource and runs the walk with an
 * append callback. It then checks the collected names together with records the source kept, such
 * as its log or its count of open enumerations.
 */
#include "netbrowse/net_browse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "netbrowse/tests/scripted_net_source.h"
#include "tests/support/raises.h"

namespace zandel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Node;
using testing::Provider;
using testing::Root;
using testing::ScriptedNetSource;
using testing::ScriptNode;
using testing::Server;
using testing::Share;
using testing::Workgroup;

// One provider, one workgroup, two servers with shares.
ScriptNode SmallNetwork() {
  return Root({Provider(
      "Zandel Test Network",
      {Workgroup("WORKGROUP",
                 {Server("\\\\ALPHA", {Share("\\\\ALPHA\\pub"), Share("\\\\ALPHA\\docs")}),
                  Server("\\\\BETA", {Share("\\\\BETA\\print")})})})});
}

// Appends to a plain list and writes each append into the source's log, so
// the order of appends and calls can be checked together.
struct Target {
  ScriptedNetSource& Source;
  std::vector<std::string> Names;

  // The returned callback holds this pointer, so the Target must stay in place until the walk is
  // over.
  AppendName Append() {
    return [this](const std::string& Name) {
      Source.Log.push_back("append " + Name);
      Names.push_back(Name);
    };
  }
};

TEST(ListNetworkServers, ListsServersDepthFirstAndClosesEveryContainer) {
  ScriptedNetSource source(SmallNetwork());
  Target target{source, {}};

  ListNetworkServers(source, target.Append());

  EXPECT_THAT(target.Names, ElementsAre("\\\\ALPHA", "\\\\BETA"));
  // A server's name is appended before its own container is opened, and that container is closed
  // before the next sibling is looked at. The shares under ALPHA and BETA leave no trace: they are
  // neither servers nor containers.
  EXPECT_THAT(source.Log,
              ElementsAre("open (root)", "open Zandel Test Network", "open WORKGROUP",
                          "append \\\\ALPHA", "open \\\\ALPHA", "close \\\\ALPHA",
                          "append \\\\BETA", "open \\\\BETA", "close \\\\BETA", "close WORKGROUP",
                          "close Zandel Test Network", "close (root)"));
  EXPECT_THAT(source.Misuse, IsEmpty());
}

// Walks of one case share a source and a list, so the second walk must find the source reusable.
// In the second case one name is there before, and two walks of two servers bring the list to
// five.
TEST(ListNetworkServers, AppendsAfterTheNamesAlreadyThereOnEveryWalk) {
  struct Case {
    std::vector<std::string> Before;
    int Walks;
    std::vector<std::string> After;
  };
  const Case cases[] = {
      {{"Ethernet", "Wi-Fi"}, 1, {"Ethernet", "Wi-Fi", "\\\\ALPHA", "\\\\BETA"}},
      {{"Ethernet"}, 2, {"Ethernet", "\\\\ALPHA", "\\\\BETA", "\\\\ALPHA", "\\\\BETA"}},
      // no filter for names already in the list
      {{"\\\\BETA"}, 1, {"\\\\BETA", "\\\\ALPHA", "\\\\BETA"}},
  };
  for (const auto& [before, walks, after] : cases) {
    ScriptedNetSource source(SmallNetwork());
    std::vector<std::string> names = before;
    for (int i = 0; i < walks; ++i) {
      ListNetworkServers(source, [&names](const std::string& Name) { names.push_back(Name); });
    }
    EXPECT_EQ(names, after) << "walks: " << walks;
    EXPECT_EQ(source.OpenCount(), 0u);
  }
}

// The display type decides whether a name is appended and the container bit whether the walk
// descends, independently of each other. PLAIN is appended but not opened, DOMAIN is opened but
// not appended, INNER gets both and the share neither.
TEST(EnumContainer, ListsServersAndDescendsIntoContainersByTheirOwnFlags) {
  const ScriptNode plainServer =
      Node(platform::ResourceDisplayTypeServer, platform::ResourceUsageConnectable, "\\\\PLAIN");
  // A server without a remote name still adds an entry, an empty string, which the log shows as
  // "append " with nothing after it.
  const ScriptNode namelessServer = Node(platform::ResourceDisplayTypeServer, 0, std::nullopt);
  // Other usage bits beside the container bit still make it a container.
  const ScriptNode domain =
      Node(platform::ResourceDisplayTypeDomain, platform::ResourceUsageContainer | 0x80000000u,
           "DOMAIN", {Server("\\\\INNER", {})});
  ScriptedNetSource source(Root({plainServer, namelessServer, domain, Share("\\\\X\\share")}));
  Target target{source, {}};

  EnumContainer(source, nullptr, target.Append());

  EXPECT_THAT(target.Names, ElementsAre("\\\\PLAIN", "", "\\\\INNER"));
  EXPECT_THAT(source.Log, ElementsAre("open (root)", "append \\\\PLAIN", "append ", "open DOMAIN",
                                      "append \\\\INNER", "open \\\\INNER", "close \\\\INNER",
                                      "close DOMAIN", "close (root)"));
}

// The count is passed by reference and overwritten with what was delivered, so it can shrink but
// not grow back. With limits 3, 1, 5 the first request, -1, brings three servers and the next asks
// for 3 but gets one. From then on each asks for 1: two requests bring the fifth and sixth
// servers, and the last finds the end.
TEST(EnumContainer, AsksEachBatchForAtMostAsManyAsTheBatchBeforeDelivered) {
  struct Case {
    std::vector<std::size_t> BatchLimits;
    std::vector<std::int32_t> Requested;
  };
  const Case cases[] = {
      {{100}, {-1, 6}},
      {{2}, {-1, 2, 2, 2}},
      // a short batch keeps every later one short
      {{3, 1, 5}, {-1, 3, 1, 1, 1}},
  };
  for (const auto& [limits, requested] : cases) {
    std::vector<ScriptNode> servers;
    for (const char* name : {"\\\\S1", "\\\\S2", "\\\\S3", "\\\\S4", "\\\\S5", "\\\\S6"}) {
      // Usage 0 keeps the walk out of the servers, so RequestedCounts holds the root's requests
      // alone.
      servers.push_back(Node(platform::ResourceDisplayTypeServer, 0, name));
    }
    ScriptedNetSource source(Root(servers), limits);
    std::vector<std::string> names;

    EnumContainer(source, nullptr, [&names](const std::string& Name) { names.push_back(Name); });

    EXPECT_EQ(source.RequestedCounts, requested) << "first limit " << limits.front();
    EXPECT_THAT(names, ElementsAre("\\\\S1", "\\\\S2", "\\\\S3", "\\\\S4", "\\\\S5", "\\\\S6"));
    EXPECT_THAT(source.Misuse, IsEmpty());
  }
}

TEST(EnumContainer, AContainerThatFailsEndsSilentlyAndItsSiblingsAreStillWalked) {
  // Both helpers change a copy of the node, so they can be wrapped around any subtree while a case
  // is written.
  auto failOpen = [](ScriptNode Node) {
    Node.FailOpen = true;
    return Node;
  };
  auto failAfter = [](ScriptNode Node, std::size_t Delivered) {
    Node.FailBatchAfter = Delivered;
    return Node;
  };
  struct Case {
    const char* What;
    ScriptNode Tree;
    std::vector<std::string> Names;
  };
  const Case cases[] = {
      {"root cannot be opened", failOpen(SmallNetwork()), {"Ethernet"}},
      {"first batch fails", failAfter(SmallNetwork(), 0), {"Ethernet"}},
      {"workgroup cannot be opened",
       Root({failOpen(Workgroup("WG1", {Server("\\\\ALPHA", {})})),
             Workgroup("WG2", {Server("\\\\GAMMA", {})})}),
       {"Ethernet", "\\\\GAMMA"}},
      {"batch fails after one server",
       Root({failAfter(Workgroup("WG1", {Server("\\\\ALPHA", {Share("\\\\ALPHA\\pub")}),
                                         Server("\\\\BETA", {})}),
                       1),
             Workgroup("WG2", {Server("\\\\GAMMA", {})})}),
       {"Ethernet", "\\\\ALPHA", "\\\\GAMMA"}},
      {"a server's shares cannot be listed",
       Root({Workgroup("WG", {failOpen(Server("\\\\ALPHA", {Share("\\\\ALPHA\\pub")})),
                              Server("\\\\BETA", {})})}),
       {"Ethernet", "\\\\ALPHA", "\\\\BETA"}},
  };
  for (const auto& [what, tree, expected] : cases) {
    // One entry per batch makes ALPHA arrive and be walked before the batch that fails in WG1; the
    // name already appended stays in the list.
    ScriptedNetSource source(tree, {1});
    std::vector<std::string> names{"Ethernet"};

    ListNetworkServers(source, [&names](const std::string& Name) { names.push_back(Name); });

    EXPECT_EQ(names, expected) << what;
    EXPECT_EQ(source.OpenCount(), 0u) << what;
    EXPECT_THAT(source.Misuse, IsEmpty()) << what;
  }
}

TEST(ListNetworkServers, AnAppendThatThrowsEndsTheWalkAfterClosingEveryLevel) {
  ScriptedNetSource source(Root({Provider(
      "Zandel Test Network", {Workgroup("WG1", {Server("\\\\ALPHA", {Share("\\\\ALPHA\\pub")}),
                                                Server("\\\\BETA", {}), Server("\\\\GAMMA", {})}),
                              Workgroup("WG2", {Server("\\\\DELTA", {})})})}));
  std::vector<std::string> names;
  // Throws before BETA is stored, so only ALPHA is left in the list. This callback does not write
  // to the log, which therefore shows opens and closes alone.
  auto append = [&](const std::string& Name) {
    if (Name == "\\\\BETA") {
      throw std::runtime_error("List capacity out of bounds");
    }
    names.push_back(Name);
  };

  EXPECT_THAT([&] { ListNetworkServers(source, append); },
              testing::Raises<std::runtime_error>("List capacity out of bounds"));

  EXPECT_THAT(names, ElementsAre("\\\\ALPHA"));
  // ALPHA was closed in the normal way before BETA came up. The exception then unwinds through
  // WG1, the provider and the root, closing the innermost first; BETA, GAMMA and WG2 are never
  // opened.
  EXPECT_THAT(source.Log, ElementsAre("open (root)", "open Zandel Test Network", "open WG1",
                                      "open \\\\ALPHA", "close \\\\ALPHA", "close WG1",
                                      "close Zandel Test Network", "close (root)"));
  EXPECT_EQ(source.OpenCount(), 0u);
}

}  // namespace
}  // namespace zandel
