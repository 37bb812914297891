#pragma once
// A table file that several programs keep at once (two windows, the window
// and zandel-cli, scripts). Each change is one writer's alone: it is made
// under the file's lock (a lock file beside it, "NAME.lock"), and when the
// file was replaced since this program last read or wrote it, the change is
// made to what the file holds now, which the table takes first (the file is
// read only when the system cannot vouch that it is the one this program
// read or wrote, unchanged: platform/file_witness.h). A write that
// fails leaves the table holding what the file holds. A file that is missing
// or cannot be read says nothing of others' changes: the table is written as
// it is, and after a failure holds what it held before. Paths are ANSI text.
// One thread, like the table.

#include <chrono>
#include <functional>
#include <string>

#include "platform/file_witness.h"
#include "profilefile/content_fingerprint.h"

namespace zandel {

class TCustomMemTable;
class TCustomStreamFormat;

class TSharedTableFile {
 public:
  static constexpr std::chrono::milliseconds DefaultLockWait{10000};

  explicit TSharedTableFile(std::string FileName,
                            std::chrono::milliseconds LockWait = DefaultLockWait);

  const std::string& FileName() const { return FFileName; }
  std::string LockFileName() const { return FFileName + ".lock"; }

  // Loads the file into Table when an entry of that name exists (any kind of
  // entry: the load finds out whether it is a readable table file); without
  // one the table stays as it is. Reads under the lock when it can be had.
  // Raises what LoadTableFile raises; what the file held is remembered all
  // the same.
  void Load(TCustomMemTable& Table, TCustomStreamFormat* Format);

  struct TOutcome {
    // The table took the file's content, which another program had changed.
    bool Reloaded = false;
    // Change changed the table and the file was written.
    bool Written = false;
  };
  // Under the lock: brings Table up to the file when it was replaced since,
  // runs Change, and when that returns true writes the whole table back.
  // When Change or the write fails, the table takes what the file holds
  // and that error propagates. Raises EFCreateError when the lock cannot be
  // had (the lock file cannot be made, or another program held the lock for
  // the whole wait), the errors of a load of the replaced file, and those of
  // SaveTableFile.
  TOutcome Change(TCustomMemTable& Table, TCustomStreamFormat* Format,
                  const std::function<bool()>& Change);

  // What the file held when this program last read or wrote it (after a
  // save where the system vouches for the file, only that this program wrote it).
  const TContentFingerprint& Seen() const { return FSeen; }

 private:
  std::string FFileName;
  std::chrono::milliseconds FLockWait;
  TContentFingerprint FSeen;
  // The file that held FSeen: while the name stands for it unchanged, the
  // file needs no reading to tell that nobody replaced it.
  platform::FileWitness FSeenFile;
};

}  // namespace zandel
