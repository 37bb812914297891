/*
 * Checks how MergeLinkServers rewrites a resolver list when one link's servers change. Each table
 * row supplies the four input lists and the whole list expected back, so order and duplicates
 * count as much as membership.
 */
#include "tools/netsh/dns_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace zandel::netsh {
namespace {

// One connection's servers change in the one resolver list; what the other
// connections and nobody recorded keeps its place.
TEST(MergeLinkServers, ChangesOnlyTheLinksOwnServers) {
  struct Case {
    const char* What;
    // Rows fill these by position and all five share one type, so swapping two lists still
    // compiles but tests something else.
    ServerList Current, Old, New, HeldByOthers, Expected;
  };
  // New servers go where the first old one stood, or in front when Old is empty. An old server in
  // HeldByOthers stays: with .53 and .54 old, .9 new and .54 held, the result is .9, .54.
  const std::vector<Case> cases{
      {"first servers go in front of the unrecorded one",
       {"192.0.2.99"},
       {},
       {"10.0.0.53", "10.0.0.54"},
       {},
       {"10.0.0.53", "10.0.0.54", "192.0.2.99"}},
      {"new servers take the old ones' place",
       {"10.1.0.1", "10.0.0.53", "10.0.0.54", "192.0.2.99"},
       {"10.0.0.53", "10.0.0.54"},
       {"10.0.0.9"},
       {"10.1.0.1"},
       {"10.1.0.1", "10.0.0.9", "192.0.2.99"}},
      {"none: the link's servers leave, the rest stay",
       {"10.0.0.53", "10.1.0.1", "192.0.2.99"},
       {"10.0.0.53"},
       {},
       {"10.1.0.1"},
       {"10.1.0.1", "192.0.2.99"}},
      {"a server another link holds too stays",
       {"10.0.0.53", "10.0.0.54"},
       {"10.0.0.53", "10.0.0.54"},
       {"10.0.0.9"},
       {"10.0.0.54"},
       {"10.0.0.9", "10.0.0.54"}},
      {"a new server listed already moves, duplicates go",
       {"10.1.0.1", "192.0.2.99", "10.1.0.1"},
       {},
       {"192.0.2.99", "10.0.0.9", "10.0.0.9"},
       {},
       {"192.0.2.99", "10.0.0.9", "10.1.0.1"}},
      {"the same servers again change nothing",
       {"10.0.0.53", "10.0.0.54", "192.0.2.99"},
       {"10.0.0.53", "10.0.0.54"},
       {"10.0.0.53", "10.0.0.54"},
       {},
       {"10.0.0.53", "10.0.0.54", "192.0.2.99"}},
  };
  for (const Case& c : cases) {
    // A mismatch prints the row's label and the loop goes on.
    EXPECT_EQ(MergeLinkServers(c.Current, c.Old, c.New, c.HeldByOthers), c.Expected) << c.What;
  }
}

}  // namespace
}  // namespace zandel::netsh
