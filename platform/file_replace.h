#pragma once
// Files that are read whole and replaced whole. A replacement writes the new
// content to a temporary file beside the target and swaps it in only once all
// of it is on disk, so a failure at any point leaves the old file as it was and
// no temporary behind. Paths are ANSI text. An object is used by one thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace zandel::platform {

// A failed file call; what() is the operating system's text for the error.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The absolute form of Path, as the system reports file names in messages.
std::string FullFilePath(const std::string& Path);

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
  // Fails up front with FileError the way creating Path anew would: a
  // directory or a read-only file of that name, or no right to write the
  // directory. On success an empty temporary file beside Path takes the writes.
  explicit FileReplacement(const std::string& Path);
  // Removes the temporary file unless Commit succeeded.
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
  // Flushes the temporary file to disk and puts it in the place of Path. On
  // failure the temporary file is removed, Path is untouched and ErrorText
  // holds the system's text.
  CommitResult Commit(std::string& ErrorText);

  const std::string& TemporaryPath() const { return FTempPath; }

 private:
  void Discard() noexcept;

  std::string FPath;
  std::string FTempPath;
  std::intptr_t FHandle;
  bool FOpen = false;
};

}  // namespace zandel::platform
