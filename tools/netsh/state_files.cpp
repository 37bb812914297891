/*
 * Builds the paths of the small state files and reads and writes them. The paths hang below a
 * folder named after the current network namespace. FileFor works a path out without touching the
 * disk, while NewFileFor also makes the folders, so it has to come before a first write. An empty
 * text and a missing file mean the same to WriteState and ReadText.
 */
#include "tools/netsh/state_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

namespace fs = std::filesystem;

void MakeFolder(const fs::path& Folder) {
  // An existing folder is fine, so a second run or one at the same moment does no harm. One level
  // is made per call, so the parent has to exist.
  if (mkdir(Folder.c_str(), 0755) != 0 && errno != EEXIST) {
    ThrowSystemError("Cannot create " + Folder.string(), errno);
  }
}

}  // namespace

std::string NamespaceId() {
  struct stat info {};
  if (stat("/proc/self/ns/net", &info) != 0) {
    ThrowSystemError("Cannot identify the network namespace", errno);
  }
  // The inode number tells namespaces apart: inode 4026531840 gives "net-4026531840".
  return "net-" + std::to_string(info.st_ino);
}

fs::path RuntimeFolder() {
  return fs::path("/run/zandel-netsh") / NamespaceId();
}

fs::path FileFor(const std::string& Interface, std::string_view Suffix,
                 std::string_view Subfolder) {
  // Without a slash or a leading dot, a name such as "../x" cannot lead out of the folder.
  if (Interface.empty() || Interface.find('/') != std::string::npos || Interface[0] == '.') {
    throw NetshError(UnknownInterfaceText(Interface));
  }
  fs::path folder = RuntimeFolder();
  if (!Subfolder.empty()) {
    folder /= Subfolder;
  }
  return folder / (Interface + std::string(Suffix));
}

fs::path NewFileFor(const std::string& Interface, std::string_view Suffix,
                    std::string_view Subfolder) {
  fs::path file = FileFor(Interface, Suffix, Subfolder);
  const fs::path runtime = RuntimeFolder();
  MakeFolder(runtime.parent_path());
  MakeFolder(runtime);
  if (!Subfolder.empty()) {
    MakeFolder(file.parent_path());
  }
  return file;
}

void WriteState(const fs::path& Path, const std::string& Text) {
  if (Text.empty()) {
    // The error is dropped, so removing state that is already gone is no failure.
    std::error_code ignored;
    fs::remove(Path, ignored);
    return;
  }
  std::ofstream file(Path, std::ios::binary | std::ios::trunc);
  file << Text;
  // Flushed here because the destructor would swallow a write error, such as a full disk.
  if (!file.flush()) {
    ThrowSystemError("Cannot write " + Path.string(), errno);
  }
}

std::string ReadText(const fs::path& Path) {
  std::ifstream file(Path, std::ios::binary);
  std::ostringstream text;
  // A file that could not be opened inserts nothing, so the result is an empty string.
  text << file.rdbuf();
  return text.str();
}

}  // namespace zandel::netsh
