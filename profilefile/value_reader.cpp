#include "profilefile/value_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"
#include "profilefile/byte_stream.h"
#include "profilefile/stream_errors.h"
#include "profilefile/utf8_units.h"
#include "profilefile/value_tags.h"

namespace zandel {

namespace {

constexpr std::uint8_t TagByte(TValueTag Tag) {
  return static_cast<std::uint8_t>(Tag);
}

}  // namespace

ValueReader::ValueReader(TStream& Stream, std::size_t BufferSize, int CodePage)
    : FStream(Stream),
      FBuffer(std::max<std::size_t>(BufferSize, 1)),
      FStartPos(Stream.Position()),
      FStreamPos(FStartPos),
      FStreamSize(Stream.Size()),
      FCodePage(CodePage) {}

ValueReader::~ValueReader() {
  try {
    // If the buffer ends at stream position 30 with 2 bytes unread, the stream goes back to 28.
    FStream.Seek(FStreamPos - static_cast<std::int64_t>(FEnd - FPos), TSeekOrigin::Beginning);
  } catch (...) {
    // A stream that cannot seek back keeps its position; nothing more can be done here.
  }
}

// Overwrites the buffer, so it may be called only when no byte is unread. A short read is
// accepted; only zero bytes count as the end.
void ValueReader::Fill() {
  const std::size_t n = FStream.Read(FBuffer.data(), FBuffer.size());
  if (n == 0) {
    RaiseStreamReadError();
  }
  FPos = 0;
  FEnd = n;
  FStreamPos += static_cast<std::int64_t>(n);
}

std::int64_t ValueReader::Remaining() const {
  return static_cast<std::int64_t>(FEnd - FPos) +
         std::max<std::int64_t>(0, FStreamSize - FStreamPos);
}

void ValueReader::ReadBytes(void* Data, std::size_t Count) {
  auto* dst = static_cast<std::uint8_t*>(Data);
  while (Count > 0) {
    if (FPos == FEnd) {
      Fill();
    }
    const std::size_t n = std::min(Count, FEnd - FPos);
    std::memcpy(dst, FBuffer.data() + FPos, n);
    FPos += n;
    dst += n;
    Count -= n;
  }
}

void ValueReader::SkipBytes(std::size_t Count) {
  while (Count > 0) {
    if (FPos == FEnd) {
      Fill();
    }
    const std::size_t n = std::min(Count, FEnd - FPos);
    FPos += n;
    Count -= n;
  }
}

// Count may be at most 8, the size of the array. The low byte comes first on any host: 2C 01
// becomes 0x01, then 0x012C, which is 300.
std::uint64_t ValueReader::ReadUnsigned(std::size_t Count) {
  std::uint8_t bytes[8] = {};
  ReadBytes(bytes, Count);
  std::uint64_t v = 0;
  for (std::size_t i = Count; i > 0; --i) {
    v = (v << 8) | bytes[i - 1];
  }
  return v;
}

// A four-byte length, checked against what the stream still holds so that a
// damaged file cannot make us allocate more than its own size.
std::size_t ValueReader::ReadLength(std::size_t UnitSize) {
  const auto length = static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(4)));
  if (length < 0 ||
      static_cast<std::int64_t>(length) * static_cast<std::int64_t>(UnitSize) > Remaining()) {
    RaiseStreamReadError();
  }
  return static_cast<std::size_t>(length);
}

void ValueReader::CheckSignature() {
  if (ReadUnsigned(4) != StreamSignature) {
    RaiseInvalidStreamFormat();
  }
}

std::int32_t ValueReader::GetIntegerSlowly() {
  switch (static_cast<TValueTag>(ReadByte())) {
    case TValueTag::Int8:
      // The cast to the signed type of the same width comes before widening, so FF becomes -1 and
      // not 255.
      return static_cast<std::int8_t>(ReadByte());
    case TValueTag::Int16:
      return static_cast<std::int16_t>(ReadUnsigned(2));
    case TValueTag::Int32:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(4)));
    default:
      RaiseInvalidPropertyValue();
  }
}

std::string ValueReader::GetString() {
  return GetAnyString(nullptr);
}

std::string ValueReader::GetString(std::string& Original) {
  Original.clear();
  return GetAnyString(&Original);
}

std::string ValueReader::ToAnsi(const std::u16string& Units, std::string* Original) const {
  const int codePage = FCodePage != 0 ? FCodePage : platform::AnsiCodePage();
  std::string ansi = platform::FromUtf16(Units, codePage);
  if (Original != nullptr && platform::ToUtf16(ansi, codePage) != Units) {
    *Original = EncodeUtf8Units(Units);
  }
  return ansi;
}

std::string ValueReader::GetAnyString(std::string* Original) {
  const std::uint8_t tag = PeekTag();
  switch (static_cast<TValueTag>(tag)) {
    case TValueTag::String: {
      ++FPos;
      std::string text(ReadByte(), '\0');
      ReadBytes(text.data(), text.size());
      return text;
    }
    case TValueTag::LongString: {
      ++FPos;
      std::string text(ReadLength(1), '\0');
      ReadBytes(text.data(), text.size());
      return text;
    }
    case TValueTag::WideString: {
      ++FPos;
      const std::size_t count = ReadLength(2);
      std::u16string units(count, u'\0');
      for (char16_t& unit : units) {
        unit = static_cast<char16_t>(ReadUnsigned(2));
      }
      return ToAnsi(units, Original);
    }
    case TValueTag::Utf8String: {
      ++FPos;
      std::string bytes(ReadLength(1), '\0');
      ReadBytes(bytes.data(), bytes.size());
      const auto units = DecodeUtf8Units(bytes);
      if (!units || units->empty()) {
        if (!units && Original != nullptr) {
          // Read as the empty text; the bytes themselves are kept.
          *Original = std::move(bytes);
        }
        return {};
      }
      std::string ansi = ToAnsi(*units, Original);
      if (Original != nullptr && !Original->empty()) {
        // The stream's own bytes, which the units encode back to.
        *Original = std::move(bytes);
      }
      return ansi;
    }
    default:
      RaiseInvalidPropertyValue();
  }
}

double ValueReader::GetExtended() {
  const std::uint8_t tag = ReadByte();
  if (tag == TagByte(TValueTag::Extended)) {
    TExtended80 bytes;
    ReadBytes(bytes.data(), bytes.size());
    return ExtendedToDouble(bytes);
  }
  if (tag == TagByte(TValueTag::Int64)) {
    return static_cast<double>(static_cast<std::int64_t>(ReadUnsigned(8)));
  }
  // The tag has just come out of the buffer, even if a fill was needed, so there is a byte to step
  // back over. GetInteger then reads the tag again and refuses it if it is no integer.
  --FPos;
  return GetInteger();
}

TExtended80 ValueReader::GetExtended80() {
  const std::uint8_t tag = ReadByte();
  if (tag == TagByte(TValueTag::Extended)) {
    TExtended80 bytes;
    ReadBytes(bytes.data(), bytes.size());
    return bytes;
  }
  if (tag == TagByte(TValueTag::Int64)) {
    // Converted without passing through a double, so all 64 bits survive.
    return IntegerToExtended(static_cast<std::int64_t>(ReadUnsigned(8)));
  }
  --FPos;
  return IntegerToExtended(GetInteger());
}

void ValueReader::TakeListTag(TValueTag Expected) {
  if (PeekTag() != TagByte(Expected)) {
    // The value is stepped over before the error, so a caller that catches it continues at the
    // next value.
    SkipValue();
    RaiseInvalidPropertyValue();
  }
  ++FPos;
}

void ValueReader::SkipPayload(std::uint8_t Tag, std::size_t& Depth) {
  switch (static_cast<TValueTag>(Tag)) {
    case TValueTag::List:
      ++Depth;
      break;
    case TValueTag::ListEnd:
      // A list end at depth 0 counts as a one-byte value; the guard keeps the unsigned depth from
      // wrapping.
      if (Depth > 0) {
        --Depth;
      }
      break;
    case TValueTag::Int8:
      SkipBytes(1);
      break;
    case TValueTag::Int16:
      SkipBytes(2);
      break;
    case TValueTag::Int32:
      SkipBytes(4);
      break;
    case TValueTag::Int64:
      SkipBytes(8);
      break;
    case TValueTag::Extended:
      SkipBytes(ExtendedSize);
      break;
    case TValueTag::String:
      SkipBytes(ReadByte());
      break;
    case TValueTag::LongString:
    case TValueTag::Utf8String:
      SkipBytes(ReadLength(1));
      break;
    case TValueTag::WideString:
      // ReadLength has already checked twice the count against the bytes remaining.
      SkipBytes(ReadLength(2) * 2);
      break;
    default:
      // Flags, and tags this stream never carries: the tag byte is the whole value.
      break;
  }
}

void ValueReader::SkipValue() {
  // Nested lists are counted, not recursed into, so a file of many list
  // starts cannot exhaust the stack.
  std::size_t depth = 0;
  // One value is taken even at depth 0. For 01 01 00 00 the depth goes 1, 2, 1, 0, and the loop
  // stops after the outer end.
  do {
    SkipPayload(ReadByte(), depth);
  } while (depth > 0);
}

}  // namespace zandel
