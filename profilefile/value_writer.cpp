#include "profilefile/value_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"
#include "profilefile/byte_stream.h"
#include "profilefile/stream_errors.h"
#include "profilefile/utf8_units.h"
#include "profilefile/value_tags.h"

namespace zandel {

namespace {

std::uint8_t TagByte(TValueTag Tag) {
  return static_cast<std::uint8_t>(Tag);
}

}  // namespace

ValueWriter::ValueWriter(TStream& Stream, std::size_t BufferSize, int CodePage)
    : FStream(Stream),
      FBuffer(std::max<std::size_t>(BufferSize, 1)),
      FGrowTo(std::max(FBuffer.size(), Stream.WriteBlockSize())),
      FCodePage(CodePage) {}

void ValueWriter::WriteOut() {
  const std::size_t count = FCount;
  FCount = 0;
  if (count != 0 && FStream.Write(FBuffer.data(), count) != count) {
    RaiseStreamWriteError();
  }
  // A small file still goes out in one write of the first buffer.
  if (count == FBuffer.size() && count < FGrowTo) {
    FBuffer.resize(std::min(FGrowTo, 4 * count));
  }
}

void ValueWriter::PutBytes(const void* Data, std::size_t Count) {
  const auto* src = static_cast<const std::uint8_t*>(Data);
  while (Count > 0) {
    if (FCount == FBuffer.size()) {
      WriteOut();
    }
    const std::size_t n = std::min(Count, FBuffer.size() - FCount);
    std::memcpy(FBuffer.data() + FCount, src, n);
    FCount += n;
    src += n;
    Count -= n;
  }
}

void ValueWriter::PutLength(std::size_t Length) {
  const auto n = static_cast<std::uint32_t>(Length);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                 static_cast<std::uint8_t>(n >> 16),
                                 static_cast<std::uint8_t>(n >> 24)};
  PutBytes(bytes, sizeof bytes);
}

void ValueWriter::PutSignature() {
  const std::uint32_t s = StreamSignature;
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(s >> 8),
                                 static_cast<std::uint8_t>(s >> 16),
                                 static_cast<std::uint8_t>(s >> 24)};
  PutBytes(bytes, sizeof bytes);
}

// Also takes the one-byte form when PutInteger finds fewer than two free bytes. Numbers go low
// byte first: 300 is 0x012C and becomes 03 2C 01.
void ValueWriter::PutWiderInteger(std::int32_t Value) {
  if (Value >= -128 && Value <= 127) {
    const std::uint8_t bytes[2] = {TagByte(TValueTag::Int8), static_cast<std::uint8_t>(Value)};
    PutBytes(bytes, sizeof bytes);
  } else if (Value >= -32768 && Value <= 32767) {
    const auto v = static_cast<std::uint16_t>(Value);
    const std::uint8_t bytes[3] = {TagByte(TValueTag::Int16), static_cast<std::uint8_t>(v),
                                   static_cast<std::uint8_t>(v >> 8)};
    PutBytes(bytes, sizeof bytes);
  } else {
    const auto v = static_cast<std::uint32_t>(Value);
    const std::uint8_t bytes[5] = {
        TagByte(TValueTag::Int32), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
        static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    PutBytes(bytes, sizeof bytes);
  }
}

void ValueWriter::PutAnyString(std::string_view Text) {
  if (!IsAsciiText(Text)) {
    const int codePage = FCodePage != 0 ? FCodePage : platform::AnsiCodePage();
    const std::string utf8 = EncodeUtf8Units(platform::ToUtf16(Text, codePage));
    // Under code page 1252 the byte E9 becomes C3 A9 and is written as 14 02 00 00 00 C3 A9. Text
    // whose bytes the conversion leaves unchanged takes the plain forms below.
    if (utf8 != Text) {
      PutByte(TagByte(TValueTag::Utf8String));
      PutLength(utf8.size());
      PutBytes(utf8.data(), utf8.size());
      return;
    }
  }
  // The short form has one length byte: 255 characters start with 06 FF, 256 with 0C 00 01 00 00.
  if (Text.size() <= ShortStringLimit) {
    PutByte(TagByte(TValueTag::String));
    PutByte(static_cast<std::uint8_t>(Text.size()));
  } else {
    PutByte(TagByte(TValueTag::LongString));
    PutLength(Text.size());
  }
  PutBytes(Text.data(), Text.size());
}

void ValueWriter::PutUtf8String(std::string_view Utf8) {
  PutByte(TagByte(TValueTag::Utf8String));
  PutLength(Utf8.size());
  PutBytes(Utf8.data(), Utf8.size());
}

void ValueWriter::PutExtended(double Value) {
  PutExtended(DoubleToExtended(Value));
}

void ValueWriter::PutExtended(const TExtended80& Value) {
  PutByte(TagByte(TValueTag::Extended));
  PutBytes(Value.data(), Value.size());
}

}  // namespace zandel
