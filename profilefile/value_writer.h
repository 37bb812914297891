#pragma once
// Appends tagged values to a byte stream through a buffer of BufferSize bytes,
// which grows to the stream's WriteBlockSize once more than it fills is written.
// The stream must outlive the writer, which does not own it. Call WriteOut at
// the end: the destructor drops what is still buffered, since it must not throw.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "profilefile/extended_float.h"
#include "profilefile/value_tags.h"
#include "profiles/short_copy.h"

namespace zandel {

class TStream;

class ValueWriter {
 public:
  // CodePage 0 means the machine's ANSI code page, asked at each PutString.
  ValueWriter(TStream& Stream, std::size_t BufferSize, int CodePage = 0);
  ValueWriter(const ValueWriter&) = delete;
  ValueWriter& operator=(const ValueWriter&) = delete;

  void PutSignature();
  void PutInteger(std::int32_t Value) {
    // The one-byte form, which every status and flag count takes, inline.
    if (Value >= -128 && Value <= 127 && FBuffer.size() - FCount >= 2) {
      FBuffer[FCount] = static_cast<std::uint8_t>(TValueTag::Int8);
      FBuffer[FCount + 1] = static_cast<std::uint8_t>(Value);
      FCount += 2;
      return;
    }
    PutWiderInteger(Value);
  }
  void PutString(std::string_view Text) {
    // A short ASCII text that fits the buffer, the form of nearly every
    // profile value, inline.
    if (Text.size() <= ShortStringLimit && FBuffer.size() - FCount >= Text.size() + 2 &&
        IsAsciiText(Text)) {
      std::uint8_t* out = FBuffer.data() + FCount;
      out[0] = static_cast<std::uint8_t>(TValueTag::String);
      out[1] = static_cast<std::uint8_t>(Text.size());
      CopyShortBytes(out + 2, Text.data(), Text.size());
      FCount += Text.size() + 2;
      return;
    }
    PutAnyString(Text);
  }
  // Utf8 as it is, in the 0x14 form: a text kept as a file held it.
  void PutUtf8String(std::string_view Utf8);
  void PutFlag(bool Value) {
    PutByte(static_cast<std::uint8_t>(Value ? TValueTag::True : TValueTag::False));
  }
  void PutExtended(double Value);
  void PutExtended(const TExtended80& Value);
  void BeginList() { PutByte(static_cast<std::uint8_t>(TValueTag::List)); }
  void EndList() { PutByte(static_cast<std::uint8_t>(TValueTag::ListEnd)); }
  void WriteOut();

  // Room for Count bytes in the buffer, for a caller that writes a run of
  // small values in place and then hands the end of what it wrote to
  // Commit; nullptr when the buffer has less room left.
  std::uint8_t* Room(std::size_t Count) {
    return FBuffer.size() - FCount >= Count ? FBuffer.data() + FCount : nullptr;
  }
  void Commit(const std::uint8_t* End) { FCount = static_cast<std::size_t>(End - FBuffer.data()); }

  // Every ANSI code page keeps ASCII as it is, so such a text equals its
  // UTF-8 form without converting it.
  static bool IsAsciiText(std::string_view Text) {
    std::size_t i = 0;
    for (; i + 8 <= Text.size(); i += 8) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, Text.data() + i, sizeof bytes);
      if ((bytes & 0x8080808080808080u) != 0) {
        return false;
      }
    }
    for (; i < Text.size(); ++i) {
      if ((static_cast<unsigned char>(Text[i]) & 0x80) != 0) {
        return false;
      }
    }
    return true;
  }

 private:
  void PutByte(std::uint8_t Byte) {
    if (FCount == FBuffer.size()) {
      WriteOut();
    }
    FBuffer[FCount++] = Byte;
  }
  void PutBytes(const void* Data, std::size_t Count);
  void PutLength(std::size_t Length);
  void PutWiderInteger(std::int32_t Value);
  void PutAnyString(std::string_view Text);

  TStream& FStream;
  std::vector<std::uint8_t> FBuffer;
  std::size_t FCount = 0;
  std::size_t FGrowTo;
  int FCodePage;
};

}  // namespace zandel
