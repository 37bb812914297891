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

// The file as it is now, read whole.
struct TFileContent {
  TContentFingerprint Fingerprint;
  TMemoryStream Bytes;
};

std::unique_ptr<TFileContent> ReadContent(const std::string& FileName) {
  auto content = std::make_unique<TFileContent>();
  if (!EntryExists(FileName)) {
    return content;
  }
  std::vector<std::uint8_t> bytes;
  try {
    platform::InputFile file(FileName);
    bytes.resize(static_cast<std::size_t>(file.Size()));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    for (std::uint8_t more[4096]; const std::size_t n = file.Read(more, sizeof more);) {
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

// The table takes what the file holds: its records, or none when there is
// no file. A file that cannot be read (a folder of that name, no right to
// read it) tells nothing, and the table keeps what it has.
void TakeContent(TCustomMemTable& Table, TCustomStreamFormat* Format, TFileContent& Content) {
  switch (Content.Fingerprint.State) {
    case TContentFingerprint::TState::Missing:
      if (!Table.IsActive()) {
        Table.OpenTable();
      }
      Table.ClearRecords();
      break;
    case TContentFingerprint::TState::Unreadable:
      break;
    case TContentFingerprint::TState::Read:
      Content.Bytes.SetPosition(0);
      LoadTableFromStream(Table, Content.Bytes, Format);
      break;
  }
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
  if (!EntryExists(FFileName)) {
    return;
  }
  std::unique_ptr<platform::InputFile> file;
  try {
    file = std::make_unique<platform::InputFile>(FFileName);
  } catch (const platform::FileError& e) {
    FSeen.State = TContentFingerprint::TState::Unreadable;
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
  const std::unique_ptr<TFileContent> now = ReadContent(FFileName);
  if (now->Fingerprint != FSeen) {
    FSeen = now->Fingerprint;
    outcome.Reloaded = true;
    TakeContent(Table, Format, *now);
  }
  // What to go back to when the file tells nothing: the table before the change.
  if (now->Fingerprint.State == TContentFingerprint::TState::Unreadable) {
    SaveTableToStream(Table, now->Bytes, Format);
    now->Fingerprint.State = TContentFingerprint::TState::Read;
  }
  try {
    if (!Change()) {
      return outcome;
    }
    SaveTableFile(Table, FFileName, Format);
  } catch (...) {
    try {
      TakeContent(Table, Format, *now);
    } catch (...) {
      // The table keeps what that load got to; the first error is the one to show.
    }
    throw;
  }
  FSeen = ReadContent(FFileName)->Fingerprint;
  outcome.Written = true;
  return outcome;
}

}  // namespace zandel
