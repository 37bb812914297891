#pragma once
// Which file a path names and the state that file is in, taken so that a
// program can tell later, without reading it, that the path still names the
// same file, unwritten since. A save that replaces the file puts a new file
// in its place; the witness holds the old one open, so its identity cannot
// pass to a new file meanwhile: every program that saves under the file's
// lock replaces it, so none of their saves goes unseen. Writing the file in
// place changes its modification and change times; a kernel with
// fine-grained timestamps (Linux 6.13 on) gives a change made after they were
// read a time of its own, so no such write goes unseen either. An older
// kernel stamps changes with a clock that moves a few milliseconds at a time:
// a program that ignores the lock and rewrites the file in place to the same
// size within that tick of the witness can go unseen, as its write could be
// lost to a save made under the lock in any case. Where the system cannot tell
// (Windows here), a witness never says the file is unchanged, and the caller
// reads the file. Paths are ANSI text. An object is used by one thread.

#include <cstdint>
#include <string>

namespace zandel::platform {

class FileWitness {
 public:
  // A witness of nothing: Unchanged never holds.
  FileWitness() = default;
  // The regular file that Path names now; a witness of nothing when there is
  // none or it cannot be opened.
  explicit FileWitness(const std::string& Path);
  // Closes the witnessed file; where the system cannot tell (Windows) there
  // is none, and nothing to do.
  ~FileWitness();  // NOLINT(performance-trivially-destructible)
  FileWitness(FileWitness&& Other) noexcept;
  FileWitness& operator=(FileWitness&& Other) noexcept;
  FileWitness(const FileWitness&) = delete;
  FileWitness& operator=(const FileWitness&) = delete;

  // Whether Path names the witnessed file still, with the size and the
  // modification and change times it had.
  bool Unchanged(const std::string& Path) const;
  // Whether there is a file witnessed, so that Unchanged can hold.
  bool Holds() const { return FHandle >= 0; }

 private:
  struct TState {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t Modified = 0;  // nanoseconds
    std::int64_t Changed = 0;   // nanoseconds
    friend bool operator==(const TState&, const TState&) = default;
  };

  std::intptr_t FHandle = -1;
  TState FState;
};

}  // namespace zandel::platform
