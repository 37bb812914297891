/*
 * Forwards seeks and truncation to the platform's file objects, translating the stream's seek
 * origins into the platform's on the way.
 */
#include "profilefile/file_streams.h"

#include "profilefile/stream_errors.h"

namespace zandel {

namespace {

platform::FileSeek ToFileSeek(TSeekOrigin Origin) {
  switch (Origin) {
    case TSeekOrigin::Current:
      return platform::FileSeek::Current;
    case TSeekOrigin::End:
      return platform::FileSeek::End;
    default:
      return platform::FileSeek::Begin;
  }
}

}  // namespace

std::int64_t TInputFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  return FFile.Seek(Offset, ToFileSeek(Origin));
}

std::int64_t TReplacementFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  return FFile.Seek(Offset, ToFileSeek(Origin));
}

// A platform error from truncating leaves here as EWriteError, so code that handles stream errors
// needs no knowledge of platform::FileError.
void TReplacementFileStream::SetSize(std::int64_t NewSize) {
  try {
    FFile.Truncate(NewSize);
  } catch (const platform::FileError&) {
    RaiseStreamWriteError();
  }
}

}  // namespace zandel
