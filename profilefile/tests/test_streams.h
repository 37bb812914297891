#pragma once
// Streams for tests: one that stops accepting bytes after a given count, as a
// full disk does, and helpers to turn bytes into streams and back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "profilefile/byte_stream.h"

namespace zandel::testing {

using Bytes = std::vector<std::uint8_t>;

// Passes the first Limit bytes written on to Target, then writes short: a disk
// that fills up at that byte. Records the size of each write call, and
// reports BlockSize as the size of write it takes best. Target must outlive it.
class TShortWriteStream final : public TStream {
 public:
  TShortWriteStream(TStream& Target, std::size_t Limit) : FTarget(Target), FLimit(Limit) {}

  std::size_t Read(void* Buffer, std::size_t Count) override { return FTarget.Read(Buffer, Count); }
  std::size_t Write(const void* Buffer, std::size_t Count) override {
    ++WriteCalls;
    WriteSizes.push_back(Count);
    const std::size_t n = std::min(Count, FLimit - std::min(FLimit, FPassed));
    FPassed += n;
    return n == 0 ? 0 : FTarget.Write(Buffer, n);
  }
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override {
    return FTarget.Seek(Offset, Origin);
  }
  std::int64_t Size() override { return FTarget.Size(); }
  void SetSize(std::int64_t NewSize) override { FTarget.SetSize(NewSize); }
  std::size_t WriteBlockSize() override { return BlockSize; }

  int WriteCalls = 0;
  std::vector<std::size_t> WriteSizes;
  std::size_t BlockSize = 0;

 private:
  TStream& FTarget;
  std::size_t FLimit;
  std::size_t FPassed = 0;
};

inline Bytes ToBytes(std::string_view Text) {
  return Bytes(Text.begin(), Text.end());
}

inline Bytes Concat(std::initializer_list<Bytes> Parts) {
  Bytes out;
  for (const Bytes& part : Parts) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace zandel::testing
