#pragma once
// The byte streams that the value writer and reader work on: an interface with
// a position, and a memory stream. Files come from file_streams.h. A stream is
// used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zandel {

enum class TSeekOrigin { Beginning, Current, End };

class TStream {
 public:
  virtual ~TStream() = default;

  // Both return how many bytes were moved; fewer than asked means the end of
  // the stream (reading) or a failure of the medium (writing).
  virtual std::size_t Read(void* Buffer, std::size_t Count) = 0;
  virtual std::size_t Write(const void* Buffer, std::size_t Count) = 0;
  // Returns the new position; a position before the start is clamped to 0.
  virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;
  virtual std::int64_t Size() = 0;
  // Cuts or extends the stream; the position stays where it was unless it
  // would lie beyond the new end.
  virtual void SetSize(std::int64_t NewSize) = 0;
  // The size of the writes the medium takes best, which a writer may grow
  // its buffer to once the data outgrows its first one; 0 when any size does.
  virtual std::size_t WriteBlockSize() { return 0; }

  std::int64_t Position() { return Seek(0, TSeekOrigin::Current); }
  void SetPosition(std::int64_t Pos) { Seek(Pos, TSeekOrigin::Beginning); }
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> Bytes) : FBytes(std::move(Bytes)) {}

  std::size_t Read(void* Buffer, std::size_t Count) override;
  std::size_t Write(const void* Buffer, std::size_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(FBytes.size()); }
  void SetSize(std::int64_t NewSize) override;

  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

 private:
  std::vector<std::uint8_t> FBytes;
  std::size_t FPosition = 0;
};

}  // namespace zandel
