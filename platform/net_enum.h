#pragma once
// The network resource tree: containers opened one at a time and read in
// batches. A source and its open enumerations belong to one thread; an entry
// lives as long as the batch that delivered it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zandel::platform {

// Display types and usage bits with the network provider router's values.
inline constexpr std::uint32_t ResourceDisplayTypeGeneric = 0;
inline constexpr std::uint32_t ResourceDisplayTypeDomain = 1;
inline constexpr std::uint32_t ResourceDisplayTypeServer = 2;
inline constexpr std::uint32_t ResourceDisplayTypeShare = 3;
inline constexpr std::uint32_t ResourceDisplayTypeNetwork = 6;

inline constexpr std::uint32_t ResourceUsageConnectable = 1;
inline constexpr std::uint32_t ResourceUsageContainer = 2;

// Room one level of a walk owns for a batch of entries and their strings.
inline constexpr std::uint32_t NetEnumBufferSize = 16416;
// Asks a batch for as many entries as fit in the buffer.
inline constexpr std::int32_t NetEnumAllEntries = -1;

struct NetEntry {
  std::uint32_t DisplayType = ResourceDisplayTypeGeneric;
  std::uint32_t Usage = 0;
  std::optional<std::string> RemoteName;
  // The source's own record of the entry, which it needs to open the entry as
  // a container; it points into the buffer of the batch that delivered it.
  const void* Native = nullptr;
};

// One level's batch: the buffer the platform fills (NetEnumBufferSize bytes,
// provided by the caller) and the entries read out of it.
struct NetBatch {
  std::vector<std::byte> Buffer;
  std::vector<NetEntry> Entries;
};

enum class NetEnumResult { Ok, NoMoreItems, Failed };

using NetEnumHandle = void*;

class NetEnumSource {
 public:
  virtual ~NetEnumSource() = default;

  // Opens the container that Parent names, or the root of the network when
  // Parent is null. Empty when it cannot be opened.
  virtual std::optional<NetEnumHandle> Open(const NetEntry* Parent) = 0;

  // Replaces Batch.Entries with the next entries: at most Count of them
  // (NetEnumAllEntries: as many as fit in BufferSize bytes of Batch.Buffer).
  // On Ok, Count holds the number delivered, which is never zero.
  virtual NetEnumResult Next(NetEnumHandle Enumeration, std::int32_t& Count, NetBatch& Batch,
                             std::uint32_t& BufferSize) = 0;

  virtual void Close(NetEnumHandle Enumeration) noexcept = 0;
};

// The network neighbourhood of this machine: every network provider's tree on
// Windows, the SMB workgroups, servers and shares on POSIX.
std::unique_ptr<NetEnumSource> MakeNetEnumSource();

}  // namespace zandel::platform
