#pragma once
// What a file held when a program last read or wrote it, so that the program
// can tell later whether another one has replaced it since. A fingerprint is
// the content's length and a 64-bit hash of it; a file missing or unreadable
// has a fingerprint too. Plain values; the streams are used by one thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "profilefile/byte_stream.h"

namespace zandel {

struct TContentFingerprint {
  // Written: by this program, where a witness vouches for the file since
  // (platform/file_witness.h) and so its bytes were not hashed; equal to no
  // fingerprint of a file read.
  enum class TState : std::uint8_t { Missing, Unreadable, Read, Written };
  TState State = TState::Missing;
  std::int64_t Size = 0;
  std::uint64_t Hash = 0;
  friend bool operator==(const TContentFingerprint&, const TContentFingerprint&) = default;
};

// Hashes bytes handed over in order, 32 at a time in four lanes of eight, so
// that the lanes' multiplications overlap: a profile file of 12 MB takes
// about half a millisecond.
class TContentHash {
 public:
  void Add(const void* Data, std::size_t Count);
  TContentFingerprint Result() const;

 private:
  static constexpr std::size_t Lanes = 4;
  static constexpr std::size_t BlockBytes = 8 * Lanes;

  void AddBlock(const unsigned char* Block);

  std::array<std::uint64_t, Lanes> FState = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu,
                                             0x165667B19E3779F9u, 0x85EBCA77C2B2AE63u};
  std::array<unsigned char, BlockBytes> FPending{};
  std::size_t FPendingBytes = 0;
  std::int64_t FSize = 0;
};

// Reads through Inner and hashes the bytes in the order of the stream, as a
// load reads it: from its start, reading ahead and stepping back. Finish
// reads on to the end, so that bytes the load left unread count too.
class TFingerprintStream final : public TStream {
 public:
  explicit TFingerprintStream(TStream& Inner) : FInner(Inner) {}

  std::size_t Read(void* Buffer, std::size_t Count) override;
  std::size_t Write(const void* /*Buffer*/, std::size_t /*Count*/) override { return 0; }
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return FInner.Size(); }
  void SetSize(std::int64_t /*NewSize*/) override {}

  // The fingerprint of the whole stream.
  TContentFingerprint Finish();

 private:
  void Take(const void* Data, std::size_t Count);

  TStream& FInner;
  TContentHash FHash;
  std::int64_t FPosition = 0;
  std::int64_t FHashedTo = 0;  // every byte before this is in the hash
};

// Writes through to Inner and hashes what is written, as a save writes: in
// order from the start. Finish gives the fingerprint of what Inner holds then,
// or nothing when a write went anywhere but on from the last.
class TFingerprintWriteStream final : public TStream {
 public:
  explicit TFingerprintWriteStream(TStream& Inner) : FInner(Inner) {}

  std::size_t Read(void* /*Buffer*/, std::size_t /*Count*/) override { return 0; }
  std::size_t Write(const void* Buffer, std::size_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return FInner.Size(); }
  void SetSize(std::int64_t NewSize) override;
  std::size_t WriteBlockSize() override { return FInner.WriteBlockSize(); }

  std::optional<TContentFingerprint> Finish() const;

 private:
  TStream& FInner;
  TContentHash FHash;
  std::int64_t FPosition = 0;
  std::int64_t FHashedTo = 0;  // every byte before this is in the hash
  bool FInOrder = true;
};

}  // namespace zandel
