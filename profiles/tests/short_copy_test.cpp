#include "profiles/short_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace zandel {
namespace {

// Every length of text in places of a few sizes, with one byte beyond ASCII
// at each position in the text or after it in the place (left there by a
// longer text before): the copy holds the text, and only a byte of the text
// itself makes it not ASCII.
TEST(CopyAsciiText, CopiesTheTextAndTellsWhetherItIsAscii) {
  for (const std::size_t room : {3, 8, 15, 25}) {
    for (std::size_t count = 0; count <= room; ++count) {
      for (std::size_t high = 0; high <= room; ++high) {
        std::string place(room, 'a');
        if (high < room) {
          place[high] = '\xE9';
        }
        std::string copy(room, '-');
        const bool ascii = CopyAsciiText(copy.data(), place.data(), count, room);
        SCOPED_TRACE("room " + std::to_string(room) + ", count " + std::to_string(count) +
                     ", high byte at " + std::to_string(high));
        EXPECT_EQ(ascii, high >= count);
        EXPECT_EQ(copy.substr(0, count), place.substr(0, count));
      }
    }
  }
}

}  // namespace
}  // namespace zandel
