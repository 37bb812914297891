#pragma once
// Byte streams over the platform's files: one that reads a file, and one
// that writes the replacement of a file beside it. They borrow the file
// object, which must outlive them.

#include <cstddef>

#include "platform/file_replace.h"
#include "profilefile/byte_stream.h"

namespace zandel {

class TInputFileStream final : public TStream {
 public:
  explicit TInputFileStream(platform::InputFile& File) : FFile(File) {}

  std::size_t Read(void* Buffer, std::size_t Count) override { return FFile.Read(Buffer, Count); }
  std::size_t Write(const void* /*Buffer*/, std::size_t /*Count*/) override { return 0; }
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return FFile.Size(); }
  void SetSize(std::int64_t /*NewSize*/) override {}

 private:
  platform::InputFile& FFile;
};

class TReplacementFileStream final : public TStream {
 public:
  explicit TReplacementFileStream(platform::FileReplacement& File) : FFile(File) {}

  std::size_t Read(void* /*Buffer*/, std::size_t /*Count*/) override { return 0; }
  std::size_t Write(const void* Buffer, std::size_t Count) override {
    return FFile.Write(Buffer, Count);
  }
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return FFile.Size(); }
  void SetSize(std::int64_t NewSize) override;
  // A file on disk takes large writes best: the system keeps their data in
  // large pages, and the flush sends them to the disk in few requests. A
  // profile file written in 16 KiB writes took half as long again to flush.
  std::size_t WriteBlockSize() override { return std::size_t{1} << 18; }

 private:
  platform::FileReplacement& FFile;
};

}  // namespace zandel
