#pragma once
// Streams for tests: one that stops accepting bytes after a given count, as a
// full disk does, and helpers to turn bytes into streams and back.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "profilefile/byte_stream.h"

namespace zandel::testing {

using Bytes = std::vector<std::uint8_t>;

// Accepts Limit bytes in total, then writes short; counts the write calls.
class TFailingStream : public TMemoryStream {
 public:
  explicit TFailingStream(std::size_t Limit) : FLimit(Limit) {}

  std::size_t Write(const void* Buffer, std::size_t Count) override {
    ++WriteCalls;
    const std::size_t n = std::min(Count, FLimit - std::min(FLimit, FAccepted));
    FAccepted += n;
    return TMemoryStream::Write(Buffer, n);
  }

  int WriteCalls = 0;

 private:
  std::size_t FLimit;
  std::size_t FAccepted = 0;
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
