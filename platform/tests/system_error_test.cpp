#include "platform/system_error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zandel::platform {
namespace {

TEST(SystemError, DescribesTheLastFailureWithoutALineEnd) {
  // A file in a folder that does not exist cannot be opened on any system.
  ASSERT_EQ(std::fopen("no-such-folder-zandel/file.dat", "rb"), nullptr);
  const std::string text = LastSystemErrorText();
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.back(), '\r');
}

}  // namespace
}  // namespace zandel::platform
