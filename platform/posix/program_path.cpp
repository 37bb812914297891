#include "platform/program_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zandel::platform {

std::vector<std::string> PathFolders() {
  const char* path = std::getenv("PATH");
  // Only an unset PATH gets the default; one set to empty yields no folders.
  std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::vector<std::string> folders;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    // "/usr/bin::bin:/bin" gives "/usr/bin" and "/bin"; at the last entry colon is npos, so substr
    // takes the rest.
    if (const std::string_view folder = rest.substr(0, colon); folder.starts_with('/')) {
      folders.emplace_back(folder);
    }
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return folders;
}

std::optional<std::string> FindExecutable(std::string_view Name,
                                          const std::vector<std::string>& Folders, int& Error) {
  // Meaningful only with an empty result: a later folder may succeed after an earlier one set
  // EACCES.
  Error = ENOENT;
  if (Name.empty()) {
    return std::nullopt;
  }
  if (Name.find('/') != std::string_view::npos) {
    // Returned unchecked, so a missing file shows only when the caller uses the path.
    return std::string(Name);
  }
  for (const std::string& folder : Folders) {
    std::string candidate = folder;
    candidate.append("/").append(Name);
    // One look for a folder without the name, as most are.
    struct stat info {};
    if (::stat(candidate.c_str(), &info) != 0) {
      continue;
    }
    // Directories usually pass X_OK too, hence the type test.
    if (S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    // There, but not a program this user may run.
    Error = EACCES;
  }
  return std::nullopt;
}

}  // namespace zandel::platform
