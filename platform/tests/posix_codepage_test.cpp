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

// Printable ASCII, tab and line ends read and write as themselves in every
// code page, also where the text is plain ASCII throughout and skips the
// converter; the control codes that the converter of 932 reads as others
// still convert as it converts them.
TEST(PosixCodePage, AsciiReadsAsTheConverterReadsIt) {
  const std::string plain = "IP Address. . . : 10.0.0.1\r\n\tmask ~ \\ x\n";
  const std::u16string wide(plain.begin(), plain.end());
  for (const int codePage : {932, 936, 949, 950, 874, 1250, 1251, 1252, 1258, Utf8CodePage}) {
    SCOPED_TRACE(codePage);
    EXPECT_EQ(ToUtf16(plain, codePage), wide);
    EXPECT_EQ(FromUtf16(wide, codePage), plain);
    // The same with one character the fast way cannot take.
    EXPECT_EQ(ToUtf16(plain + "\xC0", codePage).substr(0, wide.size()), wide);
    EXPECT_EQ(FromUtf16(wide + u"\u00C0", codePage).substr(0, plain.size()), plain);
  }
  EXPECT_EQ(ToUtf16("a\x1A\x1C\x7F", 932), u"a\u001C\u007F\u001A");
  EXPECT_EQ(FromUtf16(u"a\u001C\u007F\u001A", 932), "a\x1A\x1C\x7F");
  EXPECT_EQ(ToUtf16("a\x1A\x7F", 1252), u"a\u001A\u007F");
}

}  // namespace
}  // namespace zandel::platform
