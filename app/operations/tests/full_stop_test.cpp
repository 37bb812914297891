#include "app/operations/full_stop.h"

#include <gtest/gtest.h>

namespace zandel {
namespace {

TEST(FullStop, IsAddedOnlyWhenMissing) {
  const struct {
    const char* Message;
    const char* Shown;
  } cases[] = {
      {"Field 'X' not found", "Field 'X' not found."},
      {"Dataset is not in edit mode.", "Dataset is not in edit mode."},
      {"", "."},
      {"ends with a blank ", "ends with a blank ."},
  };
  for (const auto& [message, shown] : cases) {
    EXPECT_EQ(WithFullStop(message), shown) << message;
  }
}

}  // namespace
}  // namespace zandel
