/*
 * Makes uniquely named folders under the temporary folder, lists what they hold and removes them
 * when their objects go. Making and listing throw on a file system error, while both destructors
 * work through error codes and carry on. The current-directory variant relies on base and derived
 * order: its folder exists before it is entered, and is left again before the base destructor
 * removes it.
 */
#include "tests/support/scratch_folder.h"

#include <atomic>
#include <chrono>
#include <random>
#include <system_error>

namespace zandel::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  static std::atomic<unsigned> counter{0};
  // The random part tells processes apart, the counter threads and objects;
  // a name taken already is simply passed over.
  std::random_device random;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (;;) {
    FPath = fs::temp_directory_path() / ("zandel-test-" + std::to_string(random()) + "-" +
                                         std::to_string(stamp) + "-" + std::to_string(counter++));
    // False without an error means the directory exists already, so the loop draws another name; a
    // real failure throws and ends it.
    if (fs::create_directory(FPath)) {
      return;
    }
  }
}

ScratchFolder::~ScratchFolder() {
  if (FKeep) {
    return;
  }
  // Two codes, so that an entry whose permissions cannot be changed does not end the walk.
  std::error_code walk;
  std::error_code ignored;
  // A read-only file cannot be removed on Windows.
  for (fs::recursive_directory_iterator entry(FPath, walk), end; !walk && entry != end;
       entry.increment(walk)) {
    fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
  }
  fs::remove_all(FPath, ignored);
}

std::string ScratchFolder::File(std::string_view Name) const {
  // An absolute Name would replace the folder's path instead of extending it.
  return (FPath / Name).string();
}

int ScratchFolder::Entries() const {
  return static_cast<int>(EntryNames(FPath).size());
}

std::set<std::string> EntryNames(const fs::path& Folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

ScratchCurrentDirectory::ScratchCurrentDirectory() : FPrevious(fs::current_path()) {
  fs::current_path(Path());
}

ScratchCurrentDirectory::~ScratchCurrentDirectory() {
  std::error_code ignored;
  fs::current_path(FPrevious, ignored);
}

}  // namespace zandel::testing
