#include "bench/bare_process.h"

#include "bench/bench_report.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace zandel::bench {

namespace {

int Run(const std::string& Path, const std::vector<std::string>& Arguments, std::string* Output) {
  int ends[2];
  // Close-on-exec keeps both pipe ends out of the child; the dup2 copies on stdout and stderr lose
  // the flag and stay open.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return -1;
  }
  std::vector<char*> argv;
  argv.reserve(Arguments.size() + 1);
  for (const std::string& argument : Arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, Path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The write end has to close here: while the parent holds it, read never reports end of file.
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    return -1;
  }
  char buffer[16384];
  while (true) {
    const ssize_t got = read(ends[0], buffer, sizeof buffer);
    if (got > 0) {
      // Without a buffer the bytes are still read, or a child that fills the pipe would block.
      if (Output != nullptr) {
        Output->append(buffer, static_cast<std::size_t>(got));
      }
      continue;
    }
    if (got < 0 && errno == EINTR) {
      continue;
    }
    break;
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // An exit code of 3 returns 3; death by a signal gives -1, the same as a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string OwnFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

int BareRun(const std::string& Path, const std::vector<std::string>& Arguments) {
  return Run(Path, Arguments, nullptr);
}

void MustRun(const std::string& Path, const std::vector<std::string>& Arguments) {
  std::string output;
  if (Run(Path, Arguments, &output) != 0) {
    std::string line;
    for (const std::string& argument : Arguments) {
      line += argument + " ";
    }
    throw std::runtime_error(line + "failed: " + output);
  }
}

double BareSafeSave(const std::string& Path, const std::vector<char>& Bytes) {
  const TClock::time_point start = TClock::now();
  const std::string temporary = Path + ".tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  for (std::size_t done = 0; done < Bytes.size();) {
    const ssize_t put = write(fd, Bytes.data() + done, Bytes.size() - done);
    if (put <= 0) {
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  fsync(fd);
  close(fd);
  std::rename(temporary.c_str(), Path.c_str());
  const int folder =
      open(std::filesystem::path(Path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  fsync(folder);
  close(folder);
  return SecondsSince(start);
}

}  // namespace zandel::bench
