#include "profilefile/content_fingerprint.h"

#include <algorithm>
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

void TContentHash::AddBlock(const unsigned char* Block) {
  for (std::size_t lane = 0; lane < Lanes; ++lane) {
    std::uint64_t word = 0;
    std::memcpy(&word, Block + 8 * lane, sizeof word);
    FState[lane] = Mix(FState[lane], word);
  }
}

void TContentHash::Add(const void* Data, std::size_t Count) {
  const auto* bytes = static_cast<const unsigned char*>(Data);
  FSize += static_cast<std::int64_t>(Count);
  if (FPendingBytes != 0) {
    const std::size_t n = std::min(Count, BlockBytes - FPendingBytes);
    std::memcpy(FPending.data() + FPendingBytes, bytes, n);
    FPendingBytes += n;
    bytes += n;
    Count -= n;
    if (FPendingBytes < BlockBytes) {
      return;
    }
    AddBlock(FPending.data());
    FPendingBytes = 0;
  }
  for (; Count >= BlockBytes; Count -= BlockBytes, bytes += BlockBytes) {
    AddBlock(bytes);
  }
  std::memcpy(FPending.data(), bytes, Count);
  FPendingBytes = Count;
}

TContentFingerprint TContentHash::Result() const {
  std::uint64_t hash = FState[0];
  for (std::size_t lane = 1; lane < Lanes; ++lane) {
    hash = Mix(hash, FState[lane]);
  }
  std::array<unsigned char, BlockBytes> last{};
  std::memcpy(last.data(), FPending.data(), FPendingBytes);
  for (std::size_t at = 0; at < FPendingBytes; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, last.data() + at, sizeof word);
    hash = Mix(hash, word);
  }
  // The length goes in last, so that trailing zero bytes count.
  hash = Mix(hash, static_cast<std::uint64_t>(FSize));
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

std::size_t TFingerprintWriteStream::Write(const void* Buffer, std::size_t Count) {
  const std::size_t n = FInner.Write(Buffer, Count);
  if (FPosition == FHashedTo) {
    FHash.Add(Buffer, n);
    FHashedTo += static_cast<std::int64_t>(n);
  } else {
    FInOrder = false;
  }
  FPosition += static_cast<std::int64_t>(n);
  return n;
}

std::int64_t TFingerprintWriteStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  FPosition = FInner.Seek(Offset, Origin);
  return FPosition;
}

void TFingerprintWriteStream::SetSize(std::int64_t NewSize) {
  FInner.SetSize(NewSize);
  // A save empties the stream before it writes; anything else was not seen.
  if (NewSize != FHashedTo) {
    FInOrder = false;
  }
  FPosition = FInner.Seek(0, TSeekOrigin::Current);
}

std::optional<TContentFingerprint> TFingerprintWriteStream::Finish() const {
  if (!FInOrder) {
    return std::nullopt;
  }
  return FHash.Result();
}

}  // namespace zandel
