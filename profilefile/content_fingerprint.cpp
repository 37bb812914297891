#include "profilefile/content_fingerprint.h"

#include <cstring>
#include <vector>

namespace zandel {

namespace {

constexpr std::uint64_t Multiplier = 0xFF51AFD7ED558CCDu;

std::uint64_t Mix(std::uint64_t State, std::uint64_t Word) {
  State = (State ^ Word) * Multiplier;
  return State ^ (State >> 29);
}

}  // namespace

void TContentHash::Add(const void* Data, std::size_t Count) {
  const auto* bytes = static_cast<const unsigned char*>(Data);
  FSize += static_cast<std::int64_t>(Count);
  while (Count > 0 && FPendingBytes != 0) {
    FPending |= std::uint64_t{*bytes++} << (8 * FPendingBytes);
    --Count;
    if (++FPendingBytes == 8) {
      FState = Mix(FState, FPending);
      FPending = 0;
      FPendingBytes = 0;
    }
  }
  for (; Count >= 8; Count -= 8, bytes += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    FState = Mix(FState, word);
  }
  for (; Count > 0; --Count) {
    FPending |= std::uint64_t{*bytes++} << (8 * FPendingBytes++);
  }
}

TContentFingerprint TContentHash::Result() const {
  // The length goes in last, so that trailing zero bytes count.
  const std::uint64_t hash =
      Mix(Mix(FState, FPending), static_cast<std::uint64_t>(FSize) ^ FPendingBytes);
  return {TContentFingerprint::TState::Read, FSize, hash};
}

void TFingerprintStream::Take(const void* Data, std::size_t Count) {
  const std::int64_t end = FPosition + static_cast<std::int64_t>(Count);
  if (FPosition <= FHashedTo && end > FHashedTo) {
    const auto skip = static_cast<std::size_t>(FHashedTo - FPosition);
    FHash.Add(static_cast<const char*>(Data) + skip, Count - skip);
    FHashedTo = end;
  }
  FPosition = end;
}

std::size_t TFingerprintStream::Read(void* Buffer, std::size_t Count) {
  const std::size_t n = FInner.Read(Buffer, Count);
  Take(Buffer, n);
  return n;
}

std::int64_t TFingerprintStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  FPosition = FInner.Seek(Offset, Origin);
  return FPosition;
}

TContentFingerprint TFingerprintStream::Finish() {
  FPosition = FInner.Seek(FHashedTo, TSeekOrigin::Beginning);
  std::vector<char> buffer(65536);
  while (Read(buffer.data(), buffer.size()) > 0) {
  }
  return FHash.Result();
}

}  // namespace zandel
