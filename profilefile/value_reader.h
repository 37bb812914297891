#pragma once
// Takes tagged values from a byte stream through a buffer of BufferSize bytes.
// The stream must outlive the reader, which does not own it; when the reader is
// destroyed the stream is put back just after the last byte it consumed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "profilefile/extended_float.h"

namespace zandel {

class TStream;

class ValueReader {
 public:
  // CodePage 0 means the machine's ANSI code page, asked at each wide text.
  ValueReader(TStream& Stream, std::size_t BufferSize, int CodePage = 0);
  ~ValueReader();
  ValueReader(const ValueReader&) = delete;
  ValueReader& operator=(const ValueReader&) = delete;

  void CheckSignature();
  std::uint8_t PeekTag();
  bool AtListEnd();
  std::int32_t GetInteger();
  std::string GetString();
  bool GetFlag();
  double GetExtended();
  void EnterList();
  void LeaveList();
  // Steps over one value of any tag, a whole nested list included.
  void SkipValue();

 private:
  std::uint8_t ReadByte();
  void ReadBytes(void* Data, std::size_t Count);
  std::uint64_t ReadUnsigned(std::size_t Count);
  std::size_t ReadLength(std::size_t UnitSize);
  std::int64_t Remaining() const;
  void Fill();
  void SkipBytes(std::size_t Count);
  void SkipPayload(std::uint8_t Tag, std::size_t& Depth);

  TStream& FStream;
  std::vector<std::uint8_t> FBuffer;
  std::size_t FPos = 0;
  std::size_t FEnd = 0;
  std::int64_t FStreamPos;   // where the stream stands: just after the buffered bytes
  std::int64_t FStreamSize;  // fixed while reading; bounds every length before allocating
  int FCodePage;
};

}  // namespace zandel
