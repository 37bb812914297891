#include "netbrowse/net_browse.h"

#include <cstdint>

namespace zandel {

using platform::NetBatch;
using platform::NetEntry;
using platform::NetEnumHandle;
using platform::NetEnumResult;
using platform::NetEnumSource;

namespace {

// Closes the level's enumeration however the level ends, also when appending
// a name throws.
class TEnumerationCloser {
 public:
  TEnumerationCloser(NetEnumSource& Source, NetEnumHandle Enumeration)
      : FSource(Source), FEnumeration(Enumeration) {}
  TEnumerationCloser(const TEnumerationCloser&) = delete;
  TEnumerationCloser& operator=(const TEnumerationCloser&) = delete;
  ~TEnumerationCloser() { FSource.Close(FEnumeration); }

 private:
  NetEnumSource& FSource;
  NetEnumHandle FEnumeration;
};

}  // namespace

void ListNetworkServers(NetEnumSource& Source, const AppendName& Target) {
  EnumContainer(Source, nullptr, Target);
}

void EnumContainer(NetEnumSource& Source, const NetEntry* Parent, const AppendName& Target) {
  const auto enumeration = Source.Open(Parent);
  if (!enumeration) {
    return;
  }
  const TEnumerationCloser closer(Source, *enumeration);

  // The buffer lives while this level's subtree is walked: the entries passed
  // down as parents are elements of it.
  NetBatch batch;
  batch.Buffer.resize(platform::NetEnumBufferSize);
  // Set once: the source writes back how many it delivered, so every later
  // batch asks for at most as many as the one before.
  std::int32_t count = platform::NetEnumAllEntries;
  std::uint32_t bufferSize = platform::NetEnumBufferSize;

  // The end of the container and a failing batch end the level alike.
  while (Source.Next(*enumeration, count, batch, bufferSize) == NetEnumResult::Ok) {
    for (const NetEntry& entry : batch.Entries) {
      if (entry.DisplayType == platform::ResourceDisplayTypeServer) {
        Target(entry.RemoteName.value_or(std::string()));
      }
      if ((entry.Usage & platform::ResourceUsageContainer) != 0) {
        EnumContainer(Source, &entry, Target);
      }
    }
  }
}

}  // namespace zandel
