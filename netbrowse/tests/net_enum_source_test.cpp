// The machine's own source, on whatever network this machine has: none at all
// in a sandbox, where the root may fail to open or hold nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "netbrowse/net_browse.h"
#include "platform/net_enum.h"

namespace zandel {
namespace {

using platform::NetEnumResult;
using ::testing::IsEmpty;

TEST(MachineNetEnumSource, RootBatchesKeepTheCountContractAndEnd) {
  const auto source = platform::MakeNetEnumSource();
  const auto root = source->Open(nullptr);
  if (!root) {
    GTEST_SKIP() << "the network root cannot be opened here";
  }
  platform::NetBatch batch;
  batch.Buffer.resize(platform::NetEnumBufferSize);
  std::int32_t count = platform::NetEnumAllEntries;
  std::uint32_t bufferSize = platform::NetEnumBufferSize;
  NetEnumResult result = NetEnumResult::Ok;
  for (int i = 0; i < 1000 && result == NetEnumResult::Ok; ++i) {
    result = source->Next(*root, count, batch, bufferSize);
    if (result == NetEnumResult::Ok) {
      ASSERT_GT(count, 0);
      ASSERT_EQ(batch.Entries.size(), static_cast<std::size_t>(count));
    }
  }
  EXPECT_NE(result, NetEnumResult::Ok);
  source->Close(*root);
}

// Whatever this machine's network holds, the walk ends without an error and
// lists servers alone (\\NAME), never a share, a workgroup or a provider;
// where the root cannot be opened it lists nothing.
TEST(MachineNetEnumSource, AWalkEndsAndListsServersOnly) {
  const auto source = platform::MakeNetEnumSource();
  std::vector<std::string> names;

  ListNetworkServers(*source, [&names](const std::string& Name) { names.push_back(Name); });

  for (const std::string& name : names) {
    EXPECT_TRUE(name.size() > 2 && name.starts_with("\\\\") &&
                name.find('\\', 2) == std::string::npos)
        << name;
  }
  const auto root = source->Open(nullptr);
  if (root) {
    source->Close(*root);
  } else {
    EXPECT_THAT(names, IsEmpty());
  }
}

}  // namespace
}  // namespace zandel
