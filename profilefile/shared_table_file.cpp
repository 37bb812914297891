#include "profilefile/shared_table_file.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "profilefile/byte_stream.h"
#include "profilefile/file_streams.h"
#include "profilefile/stream_errors.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"

namespace zandel {

namespace {

// An entry of any kind counts, a directory or a dangling link included.
bool EntryExists(const std::string& Name) {
  std::error_code error;
  return std::filesystem::exists(
      std::filesystem::symlink_status(std::filesystem::path(Name), error));
}

// The file as it is now, read whole, and its witness.
struct TFileContent {
  TContentFingerprint Fingerprint;
  TMemoryStream Bytes;
  platform::FileWitness Witness;
};

std::unique_ptr<TFileContent> ReadContent(const std::string& FileName) {
  auto content = std::make_unique<TFileContent>();
  if (!EntryExists(FileName)) {
    return content;
  }
  // Taken before reading: a change made while the file is read shows later.
  content->Witness = platform::FileWitness(FileName);
  std::vector<std::uint8_t> bytes;
  try {
    platform::InputFile file(FileName);
    bytes.resize(static_cast<std::size_t>(file.Size()));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    // A file that grew since its size was asked is read to its end all the same.
    std::uint8_t more[4096];
    std::size_t n = 0;
    while ((n = file.Read(more, sizeof more)) > 0) {
      bytes.insert(bytes.end(), more, more + n);
    }
  } catch (const platform::FileError&) {
    content->Fingerprint.State = TContentFingerprint::TState::Unreadable;
    return content;
  }
  TContentHash hash;
  hash.Add(bytes.data(), bytes.size());
  content->Fingerprint = hash.Result();
  content->Bytes = TMemoryStream(std::move(bytes));
  return content;
}

std::string LockTimeoutText(std::chrono::milliseconds Wait) {
  const std::string waited = Wait.count() % 1000 == 0
                                 ? std::to_string(Wait.count() / 1000) + " seconds"
                                 : std::to_string(Wait.count()) + " milliseconds";
  return "Another program kept the profile file locked for " + waited;
}

}  // namespace

TSharedTableFile::TSharedTableFile(std::string FileName, std::chrono::milliseconds LockWait)
    : FFileName(std::move(FileName)), FLockWait(LockWait) {}

void TSharedTableFile::Load(TCustomMemTable& Table, TCustomStreamFormat* Format) {
  FSeen = {};
  FSeenFile = {};
  if (!EntryExists(FFileName)) {
    return;
  }
  // Held while reading, so that no save of another program replaces the
  // file meanwhile (on Windows the replacement then keeps it from being
  // opened). Without it, in a folder that takes no lock file or while a
  // program holds the lock too long, the file is read all the same.
  std::optional<platform::FileLock> lock;
  try {
    lock.emplace(LockFileName(), FLockWait);
  } catch (const platform::FileError&) {
  }
  // Taken before reading: a change made while the file is read shows later.
  FSeenFile = platform::FileWitness(FFileName);
  std::unique_ptr<platform::InputFile> file;
  try {
    file = std::make_unique<platform::InputFile>(FFileName);
  } catch (const platform::FileError& e) {
    FSeen.State = TContentFingerprint::TState::Unreadable;
    FSeenFile = {};
    RaiseCannotOpenFile(platform::FullFilePath(FFileName), e.what());
  }
  TInputFileStream fileStream(*file);
  TFingerprintStream stream(fileStream);
  try {
    LoadTableFromStream(Table, stream, Format);
  } catch (...) {
    FSeen = stream.Finish();
    throw;
  }
  FSeen = stream.Finish();
}

TSharedTableFile::TOutcome TSharedTableFile::Change(TCustomMemTable& Table,
                                                    TCustomStreamFormat* Format,
                                                    const std::function<bool()>& Change) {
  std::optional<platform::FileLock> lock;
  try {
    lock.emplace(LockFileName(), FLockWait);
  } catch (const platform::FileLockTimeout&) {
    RaiseCannotCreateFile(platform::FullFilePath(FFileName), LockTimeoutText(FLockWait));
  } catch (const platform::FileError& e) {
    // A folder that takes no lock file takes no new profile file either.
    RaiseCannotCreateFile(platform::FullFilePath(FFileName), e.what());
  }

  TOutcome outcome;
  // Read only when the file may not be the one this program saw last; the
  // bytes are also what the table goes back to when the change fails.
  std::unique_ptr<TFileContent> now;
  // Where the file can be vouched for, the next change needs no hash of it.
  const bool vouched = FSeenFile.Holds();
  if (!FSeenFile.Unchanged(FFileName)) {
    now = ReadContent(FFileName);
    FSeenFile = std::move(now->Witness);
    if (now->Fingerprint.State == TContentFingerprint::TState::Read) {
      if (now->Fingerprint != FSeen) {
        FSeen = now->Fingerprint;
        outcome.Reloaded = true;
        LoadTableFromStream(Table, now->Bytes, Format);
      }
    } else {
      // No file, or one that cannot be read (a folder of that name, no right
      // to read it), tells nothing of other programs' changes: the table is
      // written as it is, and a failure takes it back to what it is now
      // rather than to nothing.
      SaveTableToStream(Table, now->Bytes, Format);
    }
  }
  std::optional<TContentFingerprint> written;
  try {
    if (!Change()) {
      return outcome;
    }
    if (vouched) {
      SaveTableFile(Table, FFileName, Format);
      written = TContentFingerprint{TContentFingerprint::TState::Written};
    } else {
      written = SaveTableFileSeen(Table, FFileName, Format);
    }
  } catch (...) {
    try {
      const bool readBefore = now != nullptr;
      if (!readBefore) {
        // The file is the one seen last: a failed save never replaces it,
        // and the lock keeps other programs off.
        now = ReadContent(FFileName);
      }
      if (readBefore || now->Fingerprint.State == TContentFingerprint::TState::Read) {
        now->Bytes.SetPosition(0);
        LoadTableFromStream(Table, now->Bytes, Format);
      }
    } catch (...) {
      // The table keeps what that load got to; the first error is the one to show.
    }
    throw;
  }
  // The file just written, which no other program replaces while the lock is held.
  FSeenFile = platform::FileWitness(FFileName);
  if (written && (written->State == TContentFingerprint::TState::Read || FSeenFile.Holds())) {
    FSeen = *written;
  } else {
    std::unique_ptr<TFileContent> after = ReadContent(FFileName);
    FSeenFile = std::move(after->Witness);
    FSeen = after->Fingerprint;
  }
  outcome.Written = true;
  return outcome;
}

}  // namespace zandel
