/*
 * Implements the memory stream over a byte vector and one position shared by reads, writes and
 * seeks. The position may lie beyond the end: reading there yields 0 bytes, while writing there
 * grows the vector first.
 */
#include "profilefile/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace zandel {

std::size_t TMemoryStream::Read(void* Buffer, std::size_t Count) {
  if (FPosition >= FBytes.size()) {
    return 0;
  }
  const std::size_t n = std::min(Count, FBytes.size() - FPosition);
  std::memcpy(Buffer, FBytes.data() + FPosition, n);
  FPosition += n;
  return n;
}

std::size_t TMemoryStream::Write(const void* Buffer, std::size_t Count) {
  if (Count == 0) {
    return 0;
  }
  // Resizing zero-fills any gap left by a seek: with 4 bytes held and the position at 10, writing
  // 2 bytes gives a size of 12 with bytes 4 to 9 zero.
  if (FPosition + Count > FBytes.size()) {
    FBytes.resize(FPosition + Count);
  }
  std::memcpy(FBytes.data() + FPosition, Buffer, Count);
  FPosition += Count;
  return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t base = 0;
  if (Origin == TSeekOrigin::Current) {
    base = static_cast<std::int64_t>(FPosition);
  } else if (Origin == TSeekOrigin::End) {
    base = static_cast<std::int64_t>(FBytes.size());
  }
  FPosition = static_cast<std::size_t>(std::max<std::int64_t>(0, base + Offset));
  return static_cast<std::int64_t>(FPosition);
}

void TMemoryStream::SetSize(std::int64_t NewSize) {
  FBytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, NewSize)));
  FPosition = std::min(FPosition, FBytes.size());
}

}  // namespace zandel
