#pragma once
// Files that are read whole and replaced whole. A replacement writes the new
// content to a file of its own in the target's folder and swaps it in only
// once all of it is on disk, so a failure at any point leaves the old file as
// it was and nothing behind. Where the system has unnamed files (Linux) the
// new content has no name until it is complete, so even a killed process
// leaves none; elsewhere a temporary name beside the target is used, and each
// replacement first removes those that dead processes left. Paths are ANSI
// text; Windows opens them through its wide functions. A file another
// program holds open (a sync client, a backup, the indexer) is waited for,
// up to about two seconds, before the call fails. An object is used by one
// thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zandel::platform {

// A failed file call; what() is the operating system's text for the error.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The absolute form of Path, as the system reports file names in messages.
// On Windows a folder the ANSI code page cannot name (a Hangul user folder
// on an English system) is given by its short alias, which names the same
// folder in plain letters; where it has none the path stays as given.
std::string FullFilePath(const std::string& Path);

// A path the system gives in UTF-16 (a console program's argument) as ANSI
// text that names the same file: the path itself where the code page holds
// it, else (on Windows) with its folders' short aliases; nothing when no
// ANSI text names it, so that no stand-in character ever picks another file.
std::optional<std::string> AnsiFilePath(std::u16string_view Path);

enum class FileSeek { Begin, Current, End };

// A file opened for reading; others may read it too, but not write it.
class InputFile {
 public:
  // Raises FileError when the file cannot be opened (a directory included).
  explicit InputFile(const std::string& Path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Fewer bytes than asked at the end of the file or on a read failure.
  std::size_t Read(void* Buffer, std::size_t Count);
  std::int64_t Seek(std::int64_t Offset, FileSeek Origin);
  std::int64_t Size();

 private:
  std::intptr_t FHandle;
};

class FileReplacement {
 public:
  // Path may be a symbolic link: its target (at the end of a chain of links,
  // a missing one included) is what gets replaced, in the target's folder,
  // and the link stays. On POSIX a link in a sticky folder everyone may write
  // to is followed only where the kernel's protected-links rule lets it be
  // (its owner is us or the folder's owner); FileError says why otherwise. The replacement keeps
  // the old file's owner, group and permissions where the system lets it (on Windows its attributes
  // and security, through ReplaceFile). Fails up front with FileError the way creating the file
  // anew would: a directory or a read-only file of that name, or no right to write the folder. On
  // success an empty new file takes the writes.
  explicit FileReplacement(const std::string& Path);
  // Drops the new file unless Commit succeeded.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Fewer bytes than asked when the medium refuses them (a full disk).
  std::size_t Write(const void* Buffer, std::size_t Count);
  std::int64_t Seek(std::int64_t Offset, FileSeek Origin);
  std::int64_t Size();
  // A position beyond the new end moves back to it.
  void Truncate(std::int64_t NewSize);

  enum class CommitResult { Done, FlushFailed, ReplaceFailed };
  // Flushes the new file to disk and puts it in the place of the target. On
  // failure the new file is dropped, the target is untouched and ErrorText
  // holds the system's text.
  CommitResult Commit(std::string& ErrorText);

  // The file that Commit replaces: Path with its links followed.
  const std::string& TargetPath() const { return FPath; }

 private:
  void Discard() noexcept;

  std::string FPath;
  // Empty while the new file has no name.
  std::string FTempPath;
  // Windows: both as its wide functions take them, so that a folder the
  // ANSI code page cannot name is still found.
  std::u16string FSystemPath;
  std::u16string FSystemTempPath;
  std::intptr_t FHandle;
  bool FOpen = false;
  // Bytes written since the system was last asked to start writing the file
  // out to the disk (POSIX).
  std::size_t FNotYetWrittenOut = 0;
};

}  // namespace zandel::platform
