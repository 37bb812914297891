#pragma once
// Appends tagged values to a byte stream through a buffer of BufferSize bytes.
// The stream must outlive the writer, which does not own it. Call WriteOut at
// the end: the destructor drops what is still buffered, since it must not throw.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "profilefile/extended_float.h"

namespace zandel {

class TStream;

class ValueWriter {
 public:
  // CodePage 0 means the machine's ANSI code page, asked at each PutString.
  ValueWriter(TStream& Stream, std::size_t BufferSize, int CodePage = 0);
  ValueWriter(const ValueWriter&) = delete;
  ValueWriter& operator=(const ValueWriter&) = delete;

  void PutSignature();
  void PutInteger(std::int32_t Value);
  void PutString(std::string_view Text);
  void PutFlag(bool Value);
  void PutExtended(double Value);
  void PutExtended(const TExtended80& Value);
  void BeginList();
  void EndList();
  void WriteOut();

 private:
  void PutByte(std::uint8_t Byte);
  void PutBytes(const void* Data, std::size_t Count);
  void PutLength(std::size_t Length);

  TStream& FStream;
  std::vector<std::uint8_t> FBuffer;
  std::size_t FCount = 0;
  int FCodePage;
};

}  // namespace zandel
