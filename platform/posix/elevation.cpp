#include "platform/elevation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zandel::platform {

bool ApplyNeedsElevation() {
  return false;
}

ElevatedResult RunThisProgramElevated(const std::vector<std::string>& /*Arguments*/,
                                      const std::function<void()>& /*Started*/) {
  ElevatedResult result;
  result.Reason = "Our netsh asks for the rights it needs itself.";
  return result;
}

ExchangeFolder::ExchangeFolder() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "zandel-XXXXXX").string();
  if (!error && mkdtemp(pattern.data()) != nullptr) {
    FPath = pattern;
  }
}

ExchangeFolder::~ExchangeFolder() {
  if (!FPath.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
}

std::string ExchangeFolder::File(std::string_view Name) const {
  return FPath + "/" + std::string(Name);
}

bool WriteNewFile(const std::string& Path, std::string_view Bytes) {
  const int file = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file < 0) {
    return false;
  }
  bool written = true;
  for (std::size_t done = 0; done < Bytes.size();) {
    const ssize_t count = write(file, Bytes.data() + done, Bytes.size() - done);
    if (count <= 0) {
      written = false;
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  return close(file) == 0 && written;
}

std::optional<std::string> ReadSmallFile(const std::string& Path, std::size_t Limit) {
  const int file = open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (file < 0) {
    return std::nullopt;
  }
  std::string bytes;
  char buffer[4096];
  bool ok = true;
  while (true) {
    const ssize_t count = read(file, buffer, sizeof buffer);
    if (count < 0 || bytes.size() + static_cast<std::size_t>(count) > Limit) {
      ok = false;
      break;
    }
    if (count == 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  close(file);
  return ok ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}

}  // namespace zandel::platform
