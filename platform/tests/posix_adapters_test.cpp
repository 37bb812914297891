#include <gtest/gtest.h>

#include "platform/adapters.h"

namespace zandel::platform {
namespace {

// Linux keeps reading ipconfig's report, and its link names keep their case.
TEST(PosixAdapters, NoAdapterDataAndNamesByteForByte) {
  EXPECT_FALSE(ConnectionAdapters().has_value());
  EXPECT_TRUE(SameConnectionName("eth0", "eth0"));
  EXPECT_FALSE(SameConnectionName("eth0", "ETH0"));
}

}  // namespace
}  // namespace zandel::platform
