#include "platform/user_state.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/posix/system_error.h"

namespace zandel::platform {
namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return home;
  }
  const passwd* entry = getpwuid(getuid());
  if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/') {
    throw FileError("The home folder is not known (HOME is not set)");
  }
  return entry->pw_dir;
}

// mkdir -p with mode 0700 for what it makes.
void MakeFolders(const std::filesystem::path& Folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : Folder) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      throw FileError(made.string() + ": " + SystemErrorText(errno));
    }
  }
  struct stat status {};
  if (stat(Folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    throw FileError(Folder.string() + ": not a folder");
  }
}

}  // namespace

std::string UserStateFolder() {
  // A relative XDG_STATE_HOME is invalid and ignored, as the base directory
  // rules say.
  const char* state = std::getenv("XDG_STATE_HOME");
  const std::filesystem::path base = state != nullptr && state[0] == '/'
                                         ? std::filesystem::path(state)
                                         : std::filesystem::path(HomeFolder()) / ".local/state";
  const std::filesystem::path folder = base / "zandel";
  MakeFolders(folder);
  return folder.string();
}

long StartDetachedSelf(const std::vector<std::string>& Arguments) {
  std::error_code error;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (error) {
    throw FileError("Cannot find this program's own file: " + error.message());
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(self.c_str()));
  for (const std::string& argument : Arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  // The grandchild's id comes back through a pipe; the child that forks it
  // ends at once, so the detached process is nobody's child here and leaves
  // no zombie behind.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    throw FileError(std::string("Cannot make a pipe: ") + SystemErrorText(errno));
  }
  const pid_t child = fork();
  if (child < 0) {
    const int failure = errno;
    close(report[0]);
    close(report[1]);
    throw FileError(std::string("Cannot start a process: ") + SystemErrorText(failure));
  }
  if (child == 0) {
    // A session of its own: no controlling terminal, its own process group,
    // so neither a hang-up nor a signal to the caller's group reaches it.
    setsid();
    const pid_t detached = fork();
    if (detached != 0) {
      const long id = detached;
      (void)!write(report[1], &id, sizeof id);
      _exit(detached < 0 ? 1 : 0);
    }
    signal(SIGHUP, SIG_IGN);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    execv(self.c_str(), argv.data());
    _exit(127);
  }
  close(report[1]);
  long id = -1;
  const ssize_t got = read(report[0], &id, sizeof id);
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (got != sizeof id || id <= 0) {
    throw FileError("Cannot start a process in the background");
  }
  return id;
}

bool ProcessRunning(long ProcessId) {
  return ProcessId > 0 && (kill(static_cast<pid_t>(ProcessId), 0) == 0 || errno == EPERM);
}

}  // namespace zandel::platform
