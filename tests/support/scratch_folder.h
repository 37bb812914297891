#pragma once
// Folders for tests: each object makes a fresh, empty folder of its own under
// the system's temporary folder and removes it, with everything in it, when it
// goes (read-only entries included). Unique across threads and processes, so
// tests may run in parallel. An object belongs to one thread.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace zandel::testing {

// The names of the entries Folder holds directly.
std::set<std::string> EntryNames(const std::filesystem::path& Folder);

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The path of Name inside the folder, as the file interfaces take it.
  std::string File(std::string_view Name) const;
  // How many entries the folder holds directly.
  int Entries() const;
  // Leaves the folder on disk, for a look at what a failed test left there.
  void Keep() { FKeep = true; }

 private:
  std::filesystem::path FPath;
  bool FKeep = false;
};

// A scratch folder that is the current directory while the object lives; the
// previous one is current again afterwards. ("ZeVA.dat" and the window's
// scratch files land there.)
class ScratchCurrentDirectory : public ScratchFolder {
 public:
  ScratchCurrentDirectory();
  ~ScratchCurrentDirectory();
  ScratchCurrentDirectory(const ScratchCurrentDirectory&) = delete;
  ScratchCurrentDirectory& operator=(const ScratchCurrentDirectory&) = delete;

 private:
  std::filesystem::path FPrevious;
};

}  // namespace zandel::testing
