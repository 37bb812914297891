/*
 * Pins down conversion between code page bytes and UTF-16. Text that the code page holds must
 * survive both directions, while unmappable characters and malformed bytes must turn into fixed
 * substitutes instead of failing. Only an unknown code page number raises an exception.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zandel::platform {
namespace {

struct Conversion {
  int CodePage;
  std::string Bytes;
  std::u16string Text;
};

// Texts the code page holds: each direction gives the other back.
TEST(CodePage, ConvertsBothWays) {
  // The last case gives explicit lengths because a plain literal would end at its embedded NUL;
  // both directions must carry the NUL through.
  const Conversion cases[] = {
      {949, "\xC7\xD1\xB1\xDB", u"한글"},
      {949, "IP \xC1\xD6\xBC\xD2", u"IP 주소"},
      {1252, "\x80\xE9\x9F\xFF", u"\u20AC\u00E9\u0178\u00FF"},
      {1251, "\xCF\xF0\xE8", u"При"},
      {Utf8CodePage, "\xED\x95\x9C\xEA\xB8\x80", u"한글"},
      {Utf8CodePage, "\xF0\x9F\x98\x80", u"\U0001F600"},
      {949, "", u""},
      {Utf8CodePage, std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& [codePage, bytes, text] : cases) {
    SCOPED_TRACE(codePage);
    EXPECT_EQ(ToUtf16(bytes, codePage), text);
    EXPECT_EQ(FromUtf16(text, codePage), bytes);
  }
}

TEST(CodePage, UnmappableCharactersBecomeTheDefaultCharacter) {
  EXPECT_EQ(FromUtf16(u"a한b", 1252), "a?b");
  EXPECT_EQ(FromUtf16(u"\u0E01\u0E02", 949), "??");
  EXPECT_EQ(FromUtf16(u"\uD55C\u0E01", 949), "\xC7\xD1?");
  // One default character per UTF-16 unit, as Windows writes them.
  EXPECT_EQ(FromUtf16(u"a\U0001F600b", 1252), "a??b");
}

TEST(CodePage, UnreadableBytesBecomeTheUnicodeDefaultCharacter) {
  // A name cut after the first byte of a Hangul syllable.
  EXPECT_EQ(ToUtf16("\xC7\xD1\xC7", 949), u"\uD55C?");
  // The substitute depends on the code page: 932 gives U+30FB where 949 gives a question mark.
  EXPECT_EQ(ToUtf16("\x82", 932), u"\u30FB");
}

TEST(CodePage, MalformedUtf8BecomesTheReplacementCharacter) {
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(ToUtf16("a\xFF"
                    "b",
                    Utf8CodePage),
            u"a\uFFFDb");
}

TEST(CodePage, AnsiWrappersRoundTripAscii) {
  EXPECT_EQ(AnsiToUtf16("192.168.0.1"), u"192.168.0.1");
  EXPECT_EQ(Utf16ToAnsi(u"Local Area Connection"), "Local Area Connection");
}

TEST(CodePage, UnknownCodePageIsRejected) {
  // The text is plain ASCII, so the exception can come only from the number.
  EXPECT_THROW(ToUtf16("a", 12345), std::invalid_argument);
  EXPECT_THROW(FromUtf16(u"a", 12345), std::invalid_argument);
}

}  // namespace
}  // namespace zandel::platform
