/*
 * Checks, text by text, where SplitMemoLines cuts.
 */
#include "app/memo_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zandel {
namespace {

using ::testing::ElementsAreArray;

// CR LF ends one line but LF CR ends two, which leaves an empty line between them. An end after
// the last line does not open another.
TEST(MemoLines, EveryKindOfLineEndEndsALine) {
  const struct {
    const char* Text;
    std::vector<std::string> Lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\r\r\ntwo", {"one", "", "two"}},
      {"one\rtwo\nthree", {"one", "two", "three"}},
      {"one\n\rtwo", {"one", "", "two"}},
      {"\r\n\r\n", {"", ""}},
      {"last\r", {"last"}},
  };
  for (const auto& [text, lines] : cases) {
    EXPECT_THAT(SplitMemoLines(text), ElementsAreArray(lines)) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace zandel
