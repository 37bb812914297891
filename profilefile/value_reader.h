#pragma once
// Takes tagged values from a byte stream through a buffer of BufferSize bytes.
// The stream must outlive the reader, which does not own it; when the reader is
// destroyed the stream is put back just after the last byte it consumed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profilefile/extended_float.h"
#include "profilefile/value_tags.h"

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
  std::uint8_t PeekTag() {
    const std::uint8_t tag = ReadByte();
    --FPos;
    return tag;
  }
  bool AtListEnd() { return PeekTag() == static_cast<std::uint8_t>(TValueTag::ListEnd); }
  std::int32_t GetInteger() {
    // A one-byte integer in the buffer, the form of every status and count.
    if (FEnd - FPos >= 2 && FBuffer[FPos] == static_cast<std::uint8_t>(TValueTag::Int8)) {
      FPos += 2;
      return static_cast<std::int8_t>(FBuffer[FPos - 1]);
    }
    return GetIntegerSlowly();
  }
  std::string GetString();
  // GetString, and the text as the stream held it (its UTF-8; a UTF-16 text
  // as UTF-8) in Original when the ANSI text does not hold it unchanged:
  // a character the code page lacks, or UTF-8 that does not decode. Original
  // is emptied otherwise.
  std::string GetString(std::string& Original);
  // GetString, as a view that is valid until the next read: into the buffer
  // for a short text that lies whole in it, else into Scratch.
  std::string_view GetStringView(std::string& Scratch) {
    if (FEnd - FPos >= 2 && FBuffer[FPos] == static_cast<std::uint8_t>(TValueTag::String)) {
      const std::size_t length = FBuffer[FPos + 1];
      if (FEnd - FPos >= 2 + length) {
        const auto* text = reinterpret_cast<const char*>(FBuffer.data() + FPos + 2);
        FPos += 2 + length;
        return {text, length};
      }
    }
    Scratch = GetString();
    return Scratch;
  }
  // The same, with Original as GetString(Original) sets it.
  std::string_view GetStringView(std::string& Scratch, std::string& Original) {
    if (FEnd - FPos >= 1 && FBuffer[FPos] == static_cast<std::uint8_t>(TValueTag::String)) {
      Original.clear();
      return GetStringView(Scratch);
    }
    Scratch = GetString(Original);
    return Scratch;
  }
  bool GetFlag() { return ReadByte() == static_cast<std::uint8_t>(TValueTag::True); }
  double GetExtended();
  // The value as the stream holds it, exactly: an extended float as its ten
  // bytes, an integer form widened to one without rounding.
  TExtended80 GetExtended80();
  void EnterList() {
    if (FPos != FEnd && FBuffer[FPos] == static_cast<std::uint8_t>(TValueTag::List)) {
      ++FPos;
    } else {
      TakeListTag(TValueTag::List);
    }
  }
  void LeaveList() {
    if (FPos != FEnd && FBuffer[FPos] == static_cast<std::uint8_t>(TValueTag::ListEnd)) {
      ++FPos;
    } else {
      TakeListTag(TValueTag::ListEnd);
    }
  }
  // Steps over one value of any tag, a whole nested list included.
  void SkipValue();

  // The bytes read ahead and not yet consumed, for a caller that takes a
  // run of small values in place; Consume takes Count of them.
  const std::uint8_t* Buffered() const { return FBuffer.data() + FPos; }
  std::size_t BufferedCount() const { return FEnd - FPos; }
  void Consume(std::size_t Count) { FPos += Count; }

  // The bytes taken from the stream so far, those read ahead included: what
  // the file has really given, whatever size it claims (a sparse file's
  // unread holes count for nothing).
  std::int64_t BytesRead() const { return FStreamPos - FStartPos; }

 private:
  std::uint8_t ReadByte() {
    if (FPos == FEnd) {
      Fill();
    }
    return FBuffer[FPos++];
  }
  std::int32_t GetIntegerSlowly();
  // The ANSI text of a wide text, and its original when kept (Original not null).
  std::string ToAnsi(const std::u16string& Units, std::string* Original) const;
  std::string GetAnyString(std::string* Original);
  // EnterList and LeaveList when the buffer is empty or holds another tag:
  // consumes Expected, else steps over the value there and raises the error.
  void TakeListTag(TValueTag Expected);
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
  std::int64_t FStartPos;    // where the stream stood when the reader was made
  std::int64_t FStreamPos;   // where the stream stands: just after the buffered bytes
  std::int64_t FStreamSize;  // fixed while reading; bounds every length before allocating
  int FCodePage;
};

}  // namespace zandel
