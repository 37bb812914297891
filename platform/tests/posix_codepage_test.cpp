#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/posix/user_locale.h"

namespace zandel::platform {
namespace {

// Windows would write near matches here (e, A); the rule is the default
// character for whatever the code page lacks.
TEST(PosixCodePage, NoNearMatchesForMissingCharacters) {
  EXPECT_EQ(FromUtf16(u"\u00E9", 1251), "?");
  EXPECT_EQ(FromUtf16(u"\u00E9", 949), "?");
  EXPECT_EQ(FromUtf16(u"\uFF21\u03B1", 1252), "??");
}

TEST(PosixCodePage, ConversionIntoABufferFitsItToEachResult) {
  std::u16string buffer;
  ConvertToUtf16("\xC7\xD1\xB1\xDB and more text", 949, buffer);
  EXPECT_EQ(buffer, u"한글 and more text");
  ConvertToUtf16("\xC7\xD1", 949, buffer);
  EXPECT_EQ(buffer, u"한");
  ConvertToUtf16("", 949, buffer);
  EXPECT_TRUE(buffer.empty());
}

}  // namespace
}  // namespace zandel::platform
