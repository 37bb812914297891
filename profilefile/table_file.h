#pragma once
// Saving a table to a file and loading it back through a stream format. A
// save writes the whole new content beside the file and replaces the file
// only when all of it is on disk: after any failure the old file is exactly
// as it was. Texts of file names are ANSI text.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "profilefile/content_fingerprint.h"

namespace zandel {

class TCustomMemTable;
class TCustomStreamFormat;
class TStream;

// Replaces FileName with the table's definitions and records.
// Raises EDatabaseError on a closed table, EMemTableError without a format,
// EFCreateError when the file could not be created, EWriteError when the
// medium does not take every byte.
void SaveTableFile(TCustomMemTable& Table, const std::string& FileName,
                   TCustomStreamFormat* Format);

// SaveTableFile, and the fingerprint of the bytes it wrote, which the file
// holds now; nothing where the format wrote them otherwise than in order.
std::optional<TContentFingerprint> SaveTableFileSeen(TCustomMemTable& Table,
                                                     const std::string& FileName,
                                                     TCustomStreamFormat* Format);

// Loads FileName into the table. Raises EFOpenError when the file cannot be
// opened, and the errors of the format while it reads.
void LoadTableFile(TCustomMemTable& Table, const std::string& FileName,
                   TCustomStreamFormat* Format);

// The same on streams the caller owns.
void SaveTableToStream(TCustomMemTable& Table, TStream& Stream, TCustomStreamFormat* Format);
void LoadTableFromStream(TCustomMemTable& Table, TStream& Stream, TCustomStreamFormat* Format);

// SaveTableFile with the file stream passed through Filter first; the
// filter's stream is what the format writes to. Lets tests fail a save at
// any byte.
using TStreamFilter = std::function<std::unique_ptr<TStream>(TStream& FileStream)>;
void SaveTableFileThrough(TCustomMemTable& Table, const std::string& FileName,
                          TCustomStreamFormat* Format, const TStreamFilter& Filter);

}  // namespace zandel
