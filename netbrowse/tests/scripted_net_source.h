/*
 * Plays a ScriptNode tree through the NetEnumSource interface. Open turns a parent entry back into
 * its node and adds an OpenState to FOpen, whose address is the handle; Next moves that state
 * through the node's children and fills the caller's batch; Close drops the state. Entries point
 * into FTree, so a delivered child can be opened as the next parent, as long as its batch belongs
 * to an open enumeration. Breaches of this order are noted in Misuse rather than thrown, so a test
 * has to check that list itself.
 */
#pragma once
// A network tree held in memory and delivered like the platform delivers it:
// in batches no larger than asked for, with failures where the script says.
// Every call is written to a log, so tests can check order and pairing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net_enum.h"

namespace zandel::testing {

struct ScriptNode {
  std::uint32_t DisplayType = platform::ResourceDisplayTypeGeneric;
  std::uint32_t Usage = 0;
  std::optional<std::string> RemoteName;
  std::vector<ScriptNode> Children;
  bool FailOpen = false;
  // The batch call fails once this many children have been delivered.
  std::optional<std::size_t> FailBatchAfter;
};

inline ScriptNode Node(std::uint32_t DisplayType, std::uint32_t Usage,
                       std::optional<std::string> RemoteName,
                       std::vector<ScriptNode> Children = {}) {
  ScriptNode node;
  node.DisplayType = DisplayType;
  node.Usage = Usage;
  node.RemoteName = std::move(RemoteName);
  node.Children = std::move(Children);
  return node;
}

// As the tree given to the source, it is opened with a null parent and not delivered as an entry,
// so its name shows only in Log.
inline ScriptNode Root(std::vector<ScriptNode> Children) {
  return Node(platform::ResourceDisplayTypeGeneric, 0, "(root)", std::move(Children));
}
inline ScriptNode Provider(std::string Name, std::vector<ScriptNode> Children) {
  return Node(platform::ResourceDisplayTypeNetwork, platform::ResourceUsageContainer,
              std::move(Name), std::move(Children));
}
inline ScriptNode Workgroup(std::string Name, std::vector<ScriptNode> Children) {
  return Node(platform::ResourceDisplayTypeDomain, platform::ResourceUsageContainer,
              std::move(Name), std::move(Children));
}
inline ScriptNode Server(std::string Name, std::vector<ScriptNode> Shares) {
  return Node(platform::ResourceDisplayTypeServer, platform::ResourceUsageContainer,
              std::move(Name), std::move(Shares));
}
inline ScriptNode Share(std::string Name) {
  return Node(platform::ResourceDisplayTypeShare, platform::ResourceUsageConnectable,
              std::move(Name));
}

class ScriptedNetSource : public platform::NetEnumSource {
 public:
  // BatchLimits: the most entries each successive batch call of a container
  // delivers even when more are asked for (as a full buffer would); the last
  // limit repeats.
  explicit ScriptedNetSource(ScriptNode Tree, std::vector<std::size_t> BatchLimits = {100})
      : FTree(std::move(Tree)), FBatchLimits(std::move(BatchLimits)) {}

  std::vector<std::string> Log;
  // Count asked for by every batch call, in call order.
  std::vector<std::int32_t> RequestedCounts;
  // Set when a call broke the contract: a stale parent, a wrong buffer, a
  // handle that was not open.
  std::vector<std::string> Misuse;

  std::optional<platform::NetEnumHandle> Open(const platform::NetEntry* Parent) override {
    const ScriptNode* node = &FTree;
    if (Parent != nullptr) {
      if (!IsInOpenBatch(Parent)) {
        Misuse.push_back("parent outside an open batch");
      }
      // Native is the node address that Next stored; it stays good because FTree does not change
      // after construction.
      node = static_cast<const ScriptNode*>(Parent->Native);
    }
    // Logged before the failure check, so a failed open leaves an "open" line with no "close" to
    // pair with it.
    Log.push_back("open " + Name(*node));
    if (node->FailOpen) {
      return std::nullopt;
    }
    FOpen.push_back({node, 0, 0, nullptr});
    return &FOpen.back();
  }

  platform::NetEnumResult Next(platform::NetEnumHandle Enumeration, std::int32_t& Count,
                               platform::NetBatch& Batch, std::uint32_t& BufferSize) override {
    OpenState* state = Find(Enumeration);
    if (state == nullptr) {
      Misuse.push_back("batch on a handle that is not open");
      return platform::NetEnumResult::Failed;
    }
    RequestedCounts.push_back(Count);
    if (Batch.Buffer.size() != platform::NetEnumBufferSize ||
        BufferSize != platform::NetEnumBufferSize) {
      Misuse.push_back("batch buffer is not the level's full buffer");
    }
    const ScriptNode& node = *state->Node;
    // Calls past the end of the list reuse its last limit, so the list needs at least one. With 5
    // children, limits {2, 1} and a negative Count, the batches hold 2, 1, 1 and 1 entries, then
    // comes NoMoreItems.
    const std::size_t limit = FBatchLimits[std::min(state->Calls, FBatchLimits.size() - 1)];
    ++state->Calls;
    // Tested before the end of the children, so a value equal to their number gives Failed in
    // place of NoMoreItems, and 0 fails the first call.
    if (node.FailBatchAfter && state->Delivered >= *node.FailBatchAfter) {
      return platform::NetEnumResult::Failed;
    }
    const std::size_t left = node.Children.size() - state->Delivered;
    if (left == 0) {
      return platform::NetEnumResult::NoMoreItems;
    }
    std::size_t take = std::min(left, limit);
    if (Count >= 0) {
      take = std::min(take, static_cast<std::size_t>(Count));
    }
    // Stops the batch exactly at the failure point: with FailBatchAfter 3, limit 2 and enough
    // children, the calls deliver 2, then 1, then fail.
    if (node.FailBatchAfter) {
      take = std::min(take, *node.FailBatchAfter - state->Delivered);
    }
    // Replaces the previous batch, so children of its entries have to be opened before the next
    // call.
    Batch.Entries.clear();
    for (std::size_t i = 0; i < take; ++i) {
      const ScriptNode& child = node.Children[state->Delivered + i];
      Batch.Entries.push_back({child.DisplayType, child.Usage, child.RemoteName, &child});
    }
    state->Delivered += take;
    // IsInOpenBatch reads through this pointer until Close, so the caller's batch must stay in
    // place that long.
    state->Batch = &Batch;
    Count = static_cast<std::int32_t>(take);
    return platform::NetEnumResult::Ok;
  }

  void Close(platform::NetEnumHandle Enumeration) noexcept override {
    OpenState* state = Find(Enumeration);
    if (state == nullptr) {
      Misuse.push_back("close of a handle that is not open");
      return;
    }
    Log.push_back("close " + Name(*state->Node));
    FOpen.remove_if([state](const OpenState& Candidate) { return &Candidate == state; });
  }

  std::size_t OpenCount() const { return FOpen.size(); }

 private:
  struct OpenState {
    const ScriptNode* Node;
    std::size_t Delivered;
    std::size_t Calls;
    const platform::NetBatch* Batch;
  };

  static std::string Name(const ScriptNode& Node) { return Node.RemoteName.value_or("(none)"); }

  // Compares addresses without reading through the handle, so a closed one can be passed in.
  OpenState* Find(platform::NetEnumHandle Enumeration) {
    for (OpenState& open : FOpen) {
      if (&open == Enumeration) {
        return &open;
      }
    }
    return nullptr;
  }

  // Goes by the entry's address, not its contents: a copy of a delivered entry does not count.
  bool IsInOpenBatch(const platform::NetEntry* Entry) const {
    return std::any_of(FOpen.begin(), FOpen.end(), [Entry](const OpenState& Open) {
      if (Open.Batch == nullptr) {
        return false;
      }
      const auto& entries = Open.Batch->Entries;
      return std::any_of(
          entries.begin(), entries.end(),
          [Entry](const platform::NetEntry& Delivered) { return &Delivered == Entry; });
    });
  }

  ScriptNode FTree;
  std::vector<std::size_t> FBatchLimits;
  // A list, because handles are element addresses and must survive other enumerations opening and
  // closing.
  std::list<OpenState> FOpen;
};

}  // namespace zandel::testing
