// The network resource tree of every network provider, through the network
// provider router. A parent entry is opened by its own resource record, which
// lies in the buffer of the batch that delivered it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/net_enum.h"
#include "platform/win32/system_functions.h"

namespace zandel::platform {
namespace {

class WNetEnumSource final : public NetEnumSource {
 public:
  std::optional<NetEnumHandle> Open(const NetEntry* Parent) override {
    NETRESOURCEA* parent = nullptr;
    if (Parent != nullptr) {
      if (Parent->Native == nullptr) {
        return std::nullopt;
      }
      // The router takes a non-const pointer but only reads the record.
      parent = const_cast<NETRESOURCEA*>(static_cast<const NETRESOURCEA*>(Parent->Native));
    }
    HANDLE enumeration = nullptr;
    if (SystemWNetOpenEnumA(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, parent, &enumeration) !=
        NO_ERROR) {
      return std::nullopt;
    }
    return enumeration;
  }

  NetEnumResult Next(NetEnumHandle Enumeration, std::int32_t& Count, NetBatch& Batch,
                     std::uint32_t& BufferSize) override {
    Batch.Entries.clear();
    if (Batch.Buffer.size() < BufferSize) {
      return NetEnumResult::Failed;
    }
    DWORD count = static_cast<DWORD>(Count);
    DWORD bufferSize = BufferSize;
    const DWORD result =
        SystemWNetEnumResourceA(Enumeration, &count, Batch.Buffer.data(), &bufferSize);
    BufferSize = bufferSize;
    if (result == ERROR_NO_MORE_ITEMS) {
      return NetEnumResult::NoMoreItems;
    }
    if (result != NO_ERROR) {
      return NetEnumResult::Failed;
    }
    Count = static_cast<std::int32_t>(count);
    // A batch of nothing would have the next one ask for nothing, for ever.
    if (count == 0) {
      return NetEnumResult::NoMoreItems;
    }
    const auto* records = reinterpret_cast<const NETRESOURCEA*>(Batch.Buffer.data());
    for (DWORD i = 0; i < count; ++i) {
      const NETRESOURCEA& record = records[i];
      NetEntry entry;
      entry.DisplayType = record.dwDisplayType;
      entry.Usage = record.dwUsage;
      if (record.lpRemoteName != nullptr) {
        entry.RemoteName = std::string(record.lpRemoteName);
      }
      entry.Native = &record;
      Batch.Entries.push_back(std::move(entry));
    }
    return NetEnumResult::Ok;
  }

  void Close(NetEnumHandle Enumeration) noexcept override { SystemWNetCloseEnum(Enumeration); }
};

}  // namespace

std::unique_ptr<NetEnumSource> MakeNetEnumSource() {
  return std::make_unique<WNetEnumSource>();
}

}  // namespace zandel::platform
