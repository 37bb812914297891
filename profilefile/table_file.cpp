#include "profilefile/table_file.h"

#include "platform/file_replace.h"
#include "profilefile/content_fingerprint.h"
#include "profilefile/file_streams.h"
#include "profilefile/stream_errors.h"
#include "profilefile/stream_format.h"
#include "profiles/errors.h"
#include "profiles/mem_table.h"

namespace zandel {

namespace {

constexpr std::string_view SNoFormat = "No format specified.";

void CheckFormat(const TCustomStreamFormat* Format) {
  if (Format == nullptr) {
    throw EMemTableError(std::string(SNoFormat));
  }
}

// Replaces FileName with what Write writes to the file's stream.
void SaveReplacing(TCustomMemTable& Table, const std::string& FileName, TCustomStreamFormat* Format,
                   const std::function<void(TStream&)>& Write) {
  Table.CheckActive();
  CheckFormat(Format);
  const std::string fullPath = platform::FullFilePath(FileName);
  std::unique_ptr<platform::FileReplacement> file;
  try {
    file = std::make_unique<platform::FileReplacement>(FileName);
  } catch (const platform::FileError& e) {
    RaiseCannotCreateFile(fullPath, e.what());
  }
  // Leaving by an error destroys the replacement, which removes its
  // temporary file and never touches FileName.
  TReplacementFileStream fileStream(*file);
  Write(fileStream);
  std::string errorText;
  switch (file->Commit(errorText)) {
    case platform::FileReplacement::CommitResult::Done:
      break;
    case platform::FileReplacement::CommitResult::FlushFailed:
      RaiseStreamWriteError();
    case platform::FileReplacement::CommitResult::ReplaceFailed:
      RaiseCannotCreateFile(fullPath, errorText);
  }
}

}  // namespace

void SaveTableToStream(TCustomMemTable& Table, TStream& Stream, TCustomStreamFormat* Format) {
  CheckFormat(Format);
  Format->SaveTable(Table, Stream);
}

void LoadTableFromStream(TCustomMemTable& Table, TStream& Stream, TCustomStreamFormat* Format) {
  CheckFormat(Format);
  Format->LoadTable(Table, Stream);
}

void SaveTableFileThrough(TCustomMemTable& Table, const std::string& FileName,
                          TCustomStreamFormat* Format, const TStreamFilter& Filter) {
  SaveReplacing(Table, FileName, Format, [&](TStream& FileStream) {
    if (Filter) {
      const std::unique_ptr<TStream> filtered = Filter(FileStream);
      SaveTableToStream(Table, *filtered, Format);
    } else {
      SaveTableToStream(Table, FileStream, Format);
    }
  });
}

std::optional<TContentFingerprint> SaveTableFileSeen(TCustomMemTable& Table,
                                                     const std::string& FileName,
                                                     TCustomStreamFormat* Format) {
  std::optional<TContentFingerprint> written;
  SaveReplacing(Table, FileName, Format, [&](TStream& FileStream) {
    TFingerprintWriteStream hashed(FileStream);
    SaveTableToStream(Table, hashed, Format);
    written = hashed.Finish();
  });
  return written;
}

void SaveTableFile(TCustomMemTable& Table, const std::string& FileName,
                   TCustomStreamFormat* Format) {
  SaveTableFileThrough(Table, FileName, Format, {});
}

void LoadTableFile(TCustomMemTable& Table, const std::string& FileName,
                   TCustomStreamFormat* Format) {
  // Declared outside the try block because the stream below refers to it until the load ends. The
  // format is checked only after the opening, so an unopenable file is reported ahead of a null
  // format.
  std::unique_ptr<platform::InputFile> file;
  try {
    file = std::make_unique<platform::InputFile>(FileName);
  } catch (const platform::FileError& e) {
    RaiseCannotOpenFile(platform::FullFilePath(FileName), e.what());
  }
  TInputFileStream stream(*file);
  LoadTableFromStream(Table, stream, Format);
}

}  // namespace zandel
