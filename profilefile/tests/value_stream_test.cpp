#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "profilefile/byte_stream.h"
#include "profilefile/stream_errors.h"
#include "profilefile/tests/test_streams.h"
#include "profilefile/value_reader.h"
#include "profilefile/value_writer.h"
#include "tests/support/raises.h"

namespace zandel {
namespace {

using testing::Bytes;
using testing::Raises;
using testing::ToBytes;

constexpr int Cp949 = 949;
constexpr std::size_t Buffer = 16384;

// "사무실" (office) in code page 949 and in UTF-8.
const std::string KoreanAnsi = "\xBB\xE7\xB9\xAB\xBD\xC7";
const std::string KoreanUtf8 = "\xEC\x82\xAC\xEB\xAC\xB4\xEC\x8B\xA4";

template <typename F>
Bytes Written(F&& Put, std::size_t BufferSize = Buffer) {
  TMemoryStream stream;
  ValueWriter writer(stream, BufferSize, Cp949);
  Put(writer);
  // Has to come before the bytes are taken: until then the writer may still hold the tail in its
  // own buffer.
  writer.WriteOut();
  return stream.Bytes();
}

// The range picks the form: -128 to 127 take one byte, -32768 to 32767 two, the rest four. 128
// needs two, since the single byte 0x80 reads back as -128; -200 is 0xFF38 and is stored as 38 FF.
TEST(ValueWriterTest, IntegersTakeTheSmallestForm) {
  const struct {
    std::int32_t Value;
    Bytes Encoded;
  } cases[] = {
      {7, {0x02, 0x07}},
      {-1, {0x02, 0xFF}},
      {127, {0x02, 0x7F}},
      {128, {0x03, 0x80, 0x00}},
      {-128, {0x02, 0x80}},
      {-129, {0x03, 0x7F, 0xFF}},
      {251, {0x03, 0xFB, 0x00}},
      {-200, {0x03, 0x38, 0xFF}},
      {32767, {0x03, 0xFF, 0x7F}},
      {-32768, {0x03, 0x00, 0x80}},
      {32768, {0x04, 0x00, 0x80, 0x00, 0x00}},
      {100000, {0x04, 0xA0, 0x86, 0x01, 0x00}},
      {std::numeric_limits<std::int32_t>::min(), {0x04, 0x00, 0x00, 0x00, 0x80}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](ValueWriter& W) { W.PutInteger(c.Value); }), c.Encoded) << c.Value;
    TMemoryStream in(c.Encoded);
    ValueReader reader(in, Buffer);
    EXPECT_EQ(reader.GetInteger(), c.Value);
  }
}

TEST(ValueWriterTest, TextForms) {
  const std::string a255(255, 'A');
  const std::string a256(256, 'A');
  const struct {
    std::string Text;
    Bytes Prefix;
    std::string Payload;
  } cases[] = {
      {"", {0x06, 0x00}, ""},
      {"Data", {0x06, 0x04}, "Data"},
      {a255, {0x06, 0xFF}, a255},
      {a256, {0x0C, 0x00, 0x01, 0x00, 0x00}, a256},
      // One non-ASCII character puts the whole text in the UTF-8 form.
      {KoreanAnsi, {0x14, 0x09, 0x00, 0x00, 0x00}, KoreanUtf8},
      {"x" + KoreanAnsi, {0x14, 0x0A, 0x00, 0x00, 0x00}, "x" + KoreanUtf8},
  };
  for (const auto& c : cases) {
    Bytes expected = c.Prefix;
    expected.insert(expected.end(), c.Payload.begin(), c.Payload.end());
    // A buffer too small for the text takes it the long way, in the same form.
    for (const std::size_t size : {Buffer, std::size_t{8}}) {
      EXPECT_EQ(Written([&](ValueWriter& W) { W.PutString(c.Text); }, size), expected)
          << c.Text.size() << " bytes through a buffer of " << size;
    }
    TMemoryStream in(expected);
    ValueReader reader(in, Buffer, Cp949);
    EXPECT_EQ(reader.GetString(), c.Text);
  }
}

// An extended value is its 64-bit mantissa, low byte first, then sign and exponent with a bias of
// 16383. 1.5 is binary 1.1 with exponent 0, giving top byte C0 and 0x3FFF; 100 is 1.5625 times
// 2^6, giving C8 and 0x4005.
TEST(ValueWriterTest, FlagsListsSignatureAndExtended) {
  EXPECT_EQ(Written([](ValueWriter& W) {
              W.PutSignature();
              W.BeginList();
              W.PutFlag(true);
              W.PutFlag(false);
              W.EndList();
              W.PutExtended(1.5);
              W.PutExtended(100.0);
            }),
            (Bytes{0x54, 0x50, 0x46, 0x30, 0x01, 0x09, 0x08, 0x00,                    //
                   0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xFF, 0x3F,  //
                   0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x05, 0x40}));
}

TEST(ValueWriterTest, ContentDoesNotDependOnTheBufferAndFullBuffersGoOutWhole) {
  const auto put = [](ValueWriter& W) {
    W.PutSignature();
    for (int i = 0; i < 50; ++i) {
      W.PutInteger(i * 1000);
      W.PutString(std::string(static_cast<std::size_t>(i * 7), 'q'));
      W.PutExtended(i / 3.0);
    }
  };
  const Bytes reference = Written(put);
  for (const std::size_t size : {1, 3, 10, 64}) {
    EXPECT_EQ(Written(put, size), reference) << size;
  }
  TMemoryStream memory;
  testing::TShortWriteStream counting(memory, reference.size());
  ValueWriter writer(counting, 64);
  put(writer);
  writer.WriteOut();
  EXPECT_EQ(counting.WriteCalls, static_cast<int>((reference.size() + 63) / 64));

  // A stream that takes larger writes best: the buffer grows to that size
  // once it was filled, and the bytes stay the same.
  TMemoryStream grown;
  testing::TShortWriteStream blocks(grown, reference.size());
  blocks.BlockSize = 1000;
  ValueWriter growing(blocks, 64);
  put(growing);
  growing.WriteOut();
  EXPECT_EQ(grown.Bytes(), reference);
  ASSERT_GT(reference.size(), 64u + 256 + 2000);
  EXPECT_EQ(std::vector(blocks.WriteSizes.begin(), blocks.WriteSizes.begin() + 4),
            (std::vector<std::size_t>{64, 256, 1000, 1000}));
}

TEST(ValueWriterTest, ShortWriteRaisesWriteError) {
  // Ten integers of 5 bytes make 50, sent in blocks of 8. Limit 0 fails at once, 5 inside the
  // first block and 19 inside the third. The error may come from a PutInteger or from WriteOut, so
  // both stand inside the lambda.
  for (const std::size_t limit : {0, 5, 19}) {
    TMemoryStream memory;
    testing::TShortWriteStream stream(memory, limit);
    ValueWriter writer(stream, 8);
    EXPECT_THAT(
        [&] {
          for (int i = 0; i < 10; ++i) {
            writer.PutInteger(100000);
          }
          writer.WriteOut();
        },
        Raises<EWriteError>("Stream write error"));
  }
}

TEST(ValueReaderTest, IntegersAreSignExtendedAndInt64OnlyAsExtended) {
  const struct {
    Bytes Encoded;
    std::int32_t Value;
  } cases[] = {
      {{0x02, 0xFF}, -1},
      {{0x03, 0xFF, 0xFF}, -1},
      {{0x04, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {{0x03, 0x2C, 0x01}, 300},
  };
  for (const auto& [encoded, value] : cases) {
    TMemoryStream in(encoded);
    ValueReader reader(in, Buffer);
    EXPECT_EQ(reader.GetInteger(), value);
  }

  const Bytes int64 = {0x13, 0x00, 0xE4, 0x0B, 0x54, 0x02, 0x00, 0x00, 0x00};  // 10^10
  {
    TMemoryStream in(int64);
    ValueReader reader(in, Buffer);
    EXPECT_THAT([&] { reader.GetInteger(); }, Raises<EReadError>("Invalid property value"));
  }
  TMemoryStream in(int64);
  ValueReader reader(in, Buffer);
  EXPECT_EQ(reader.GetExtended(), 1e10);
  // Exactly, for currency: an integer beyond a double's 53 bits stays whole.
  const Bytes big = {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};  // 2^57 - 1
  TMemoryStream bigIn(big);
  ValueReader bigReader(bigIn, Buffer);
  // Compared in the 80-bit form, whose mantissa has 64 bits; a double would round this value up to
  // 2^57.
  EXPECT_EQ(bigReader.GetExtended80(), IntegerToExtended((std::int64_t{1} << 57) - 1));

  TMemoryStream ints({0x02, 0xFE, 0x04, 0xA0, 0x86, 0x01, 0x00});
  ValueReader intReader(ints, Buffer);
  EXPECT_EQ(intReader.GetExtended(), -2.0);
  EXPECT_EQ(intReader.GetExtended(), 100000.0);
}

// The last case shows the order of events: LeaveList finds a list start, skips the whole empty
// list 01 00, and then raises the tag error, not a read error.
TEST(ValueReaderTest, WrongTagsAreInvalidPropertyValues) {
  using Get = void (*)(ValueReader&);
  const struct {
    Bytes Encoded;
    Get Read;
  } cases[] = {
      {{0x06, 0x00}, [](ValueReader& R) { R.GetInteger(); }},
      {{0x09}, [](ValueReader& R) { R.GetString(); }},
      {{0x02, 0x01}, [](ValueReader& R) { R.GetString(); }},
      {{0x06, 0x00}, [](ValueReader& R) { R.GetExtended(); }},
      {{0x00}, [](ValueReader& R) { R.EnterList(); }},
      {{0x01, 0x00}, [](ValueReader& R) { R.LeaveList(); }},
  };
  for (const auto& c : cases) {
    TMemoryStream in(c.Encoded);
    ValueReader reader(in, Buffer);
    EXPECT_THAT([&] { c.Read(reader); }, Raises<EReadError>("Invalid property value"));
  }
}

TEST(ValueReaderTest, WrongListTagSkipsTheValueFirst) {
  TMemoryStream in({0x06, 0x02, 0x41, 0x42, 0x01, 0x02, 0x05, 0x00, 0x0C, 0x10, 0x00, 0x00, 0x00});
  ValueReader reader(in, 4);
  EXPECT_THAT([&] { reader.EnterList(); }, Raises<EReadError>("Invalid property value"));
  // The text was stepped over, so the list that follows is read normally.
  reader.EnterList();
  EXPECT_EQ(reader.GetInteger(), 5);
  reader.LeaveList();
  // Skipping a value whose length runs past the end is a read error instead.
  EXPECT_THAT([&] { reader.LeaveList(); }, Raises<EReadError>("Stream read error"));
  // A wide text is stepped over whole, two bytes to each of its units.
  TMemoryStream wide({0x12, 0x02, 0x00, 0x00, 0x00, 0x41, 0x00, 0x42, 0x00, 0x02, 0x07});
  ValueReader wideReader(wide, Buffer);
  EXPECT_THAT([&] { wideReader.LeaveList(); }, Raises<EReadError>("Invalid property value"));
  EXPECT_EQ(wideReader.GetInteger(), 7);
}

TEST(ValueReaderTest, WideAndUtf8Texts) {
  const struct {
    Bytes Encoded;
    std::string Text;
  } cases[] = {
      {{0x12, 0x02, 0x00, 0x00, 0x00, 0x41, 0x00, 0x42, 0x00}, "AB"},
      {{0x12, 0x01, 0x00, 0x00, 0x00, 0xAC, 0xC0}, "\xBB\xE7"},  // U+C0AC
      {{0x0C, 0x02, 0x00, 0x00, 0x00, 0x41, 0x42}, "AB"},
      // Bytes of the short forms are taken as they are, without conversion.
      {{0x06, 0x02, 0xBB, 0xE7}, "\xBB\xE7"},
      {{0x14, 0x03, 0x00, 0x00, 0x00, 0xEC, 0x82, 0xAC}, "\xBB\xE7"},
      // Malformed or cut-off UTF-8 reads as the empty text.
      {{0x14, 0x03, 0x00, 0x00, 0x00, 0x41, 0xC3, 0x41}, ""},
      {{0x14, 0x02, 0x00, 0x00, 0x00, 0x41, 0xEC}, ""},
      {{0x14, 0x01, 0x00, 0x00, 0x00, 0xFF}, ""},
  };
  // In 41 C3 41 the C3 asks for one continuation byte and finds 41; in 41 EC the EC asks for two
  // and the text ends. The leading "A" is dropped with the rest in both.
  for (const auto& [encoded, text] : cases) {
    TMemoryStream in(encoded);
    ValueReader reader(in, Buffer, Cp949);
    EXPECT_EQ(reader.GetString(), text);
  }
}

// Only 0x09 is true; another tag is false and costs just its one byte. AtListEnd and PeekTag look
// without consuming, so the 0x00 is still there for the GetFlag that follows.
TEST(ValueReaderTest, FlagsTakeAnyByte) {
  TMemoryStream in({0x09, 0x08, 0x01, 0x00, 0x02});
  ValueReader reader(in, Buffer);
  EXPECT_TRUE(reader.GetFlag());
  EXPECT_FALSE(reader.GetFlag());
  EXPECT_FALSE(reader.GetFlag());  // a list start is consumed as false
  EXPECT_TRUE(reader.AtListEnd());
  EXPECT_FALSE(reader.GetFlag());
  EXPECT_EQ(reader.PeekTag(), 0x02);
}

TEST(ValueReaderTest, SignatureAndEndOfStream) {
  const struct {
    Bytes Encoded;
    const char* Message;
  } cases[] = {
      {{}, "Stream read error"},
      {{0x54, 0x50, 0x46}, "Stream read error"},
      {{0x54, 0x50, 0x46, 0x31}, "Invalid stream format"},
      {{0x30, 0x46, 0x50, 0x54}, "Invalid stream format"},
  };
  for (const auto& [encoded, message] : cases) {
    TMemoryStream in(encoded);
    ValueReader reader(in, Buffer);
    EXPECT_THAT([&] { reader.CheckSignature(); }, Raises<EReadError>(message));
  }
  TMemoryStream ok(ToBytes("TPF0"));
  ValueReader reader(ok, Buffer);
  reader.CheckSignature();
  EXPECT_THAT([&] { reader.PeekTag(); }, Raises<EReadError>("Stream read error"));
}

// The count 0x40000000 doubled is 2^31, which would be negative in 32 bits and slip under the
// limit, so the product has to be formed in 64. The last two cases carry no four-byte length to
// check: they fail when the payload copy runs out of stream.
TEST(ValueReaderTest, LengthsBeyondTheStreamAreReadErrors) {
  const Bytes cases[] = {
      {0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 0x41},        // 2 GB text in a six-byte file
      {0x0C, 0xFF, 0xFF, 0xFF, 0xFF},              // negative
      {0x14, 0x02, 0x00, 0x00, 0x00, 0x41},        // one byte short
      {0x12, 0x01, 0x00, 0x00, 0x00, 0x41},        // half a unit
      {0x12, 0x00, 0x00, 0x00, 0x40, 0x41, 0x00},  // count * 2 overflows 32 bits
      {0x06, 0x05, 0x41},
      {0x05, 0x00, 0x00},
  };
  for (const Bytes& encoded : cases) {
    TMemoryStream in(encoded);
    ValueReader reader(in, Buffer);
    EXPECT_THAT(
        [&] {
          if (encoded[0] == 0x05) {
            reader.GetExtended();
          } else {
            reader.GetString();
          }
        },
        Raises<EReadError>("Stream read error"));
  }
}

TEST(ValueReaderTest, SmallBufferReadsAcrossBoundariesAndGivesBackReadAhead) {
  // The three values take 12, 11 and 5 bytes, 28 in all. With a buffer of 3 the tenth fill takes
  // bytes 27 to 29, two of them from "tail", which the reader must give back.
  const Bytes encoded = Written([](ValueWriter& W) {
    W.PutString("abcdefghij");
    W.PutExtended(-0.125);
    W.PutInteger(-70000);
  });
  TMemoryStream in(encoded);
  in.Seek(0, TSeekOrigin::End);
  in.Write("tail", 4);
  in.SetPosition(0);
  {
    ValueReader reader(in, 3);
    EXPECT_EQ(reader.GetString(), "abcdefghij");
    EXPECT_EQ(reader.GetExtended(), -0.125);
    EXPECT_EQ(reader.GetInteger(), -70000);
  }
  // Checked after the block, since it is the destructor that returns what was read ahead.
  EXPECT_EQ(in.Position(), static_cast<std::int64_t>(encoded.size()));
  {
    ValueReader reader(in, Buffer);
    EXPECT_EQ(reader.PeekTag(), 't');
  }
  EXPECT_EQ(in.Position(), static_cast<std::int64_t>(encoded.size()));
}

}  // namespace
}  // namespace zandel
