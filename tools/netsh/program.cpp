#include "tools/netsh/program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>

#include "platform/program_path.h"
#include "tools/netsh/messages.h"

extern char** environ;

namespace zandel::netsh {

std::optional<std::string> FindSystemProgram(std::string_view Name) {
  std::vector<std::string> folders = platform::PathFolders();
  folders.insert(folders.end(), {"/usr/local/sbin", "/usr/sbin", "/sbin", "/usr/bin", "/bin"});
  int error = 0;
  return platform::FindExecutable(Name, folders, error);
}

std::string OwnProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    ThrowSystemError("Cannot find this program's own file", error.value());
  }
  return self.string();
}

std::vector<char*> SpawnArguments(const std::vector<std::string>& Arguments) {
  std::vector<char*> argv;
  argv.reserve(Arguments.size() + 1);
  for (const std::string& argument : Arguments) {
    // posix_spawn wants char* although it does not change the strings, hence the cast.
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  return argv;
}

int RunAndWait(const std::vector<std::string>& Arguments, const std::string& Input, Output Shown) {
  int input[2];
  // Close-on-exec keeps the child from inheriting the pipe's own ends. If it held the write end,
  // it would never see the end of its input. The copy made on descriptor 0 does not carry the flag
  // and stays open.
  if (pipe2(input, O_CLOEXEC) != 0) {
    ThrowSystemError("Cannot make a pipe", errno);
  }
  std::vector<char*> argv = SpawnArguments(Arguments);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  if (Shown == Output::Discarded) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument has to be a path, and the list must
  // not be empty. The error is the return value, not errno.
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our read end closed, writing to a child that has gone fails instead of filling the pipe
  // and blocking.
  close(input[0]);
  if (error != 0) {
    close(input[1]);
    ThrowSystemError("Cannot start " + Arguments.front(), error);
  }
  // A program that does not read its input must not stop us with SIGPIPE.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  // Set after the spawn, because an ignored signal stays ignored across exec and the child would
  // inherit it.
  sigaction(SIGPIPE, &ignore, &previous);
  std::size_t written = 0;
  while (written < Input.size()) {
    const ssize_t count = write(input[1], Input.data() + written, Input.size() - written);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    // A child that closed its input shows up here as EPIPE. The rest is dropped and its exit code
    // decides.
    if (count <= 0) {
      break;
    }
    written += static_cast<std::size_t>(count);
  }
  // This gives the child its end of input. Waiting first would hang on a program that reads to the
  // end.
  close(input[1]);
  sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      ThrowSystemError("Cannot wait for " + Arguments.front(), errno);
    }
  }
  // An exit code of 3 comes back as 3, and an end by SIGKILL (9) as 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

namespace {

void ReadAvailable(int Fd, std::string& Into, bool& Open) {
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t count = read(Fd, buffer.data(), buffer.size());
    if (count > 0) {
      Into.append(buffer.data(), static_cast<std::size_t>(count));
      continue;
    }
    if (count < 0 && errno == EINTR) {
      continue;
    }
    // End of the pipe, or nothing more for now (EAGAIN).
    Open = count < 0 && errno == EAGAIN;
    return;
  }
}

}  // namespace

Ended RunGatheringErrors(const std::vector<std::string>& Arguments, std::string& Errors) {
  int errors[2];
  if (pipe2(errors, O_CLOEXEC | O_NONBLOCK) != 0) {
    ThrowSystemError("Cannot make a pipe", errno);
  }
  std::vector<char*> argv = SpawnArguments(Arguments);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(errors[1]);
  if (error != 0) {
    close(errors[0]);
    ThrowSystemError("Cannot start " + Arguments.front(), error);
  }
  bool open = true;
  int status = 0;
  for (;;) {
    const pid_t waited = waitpid(pid, &status, open ? WNOHANG : 0);
    if (waited == pid) {
      break;
    }
    if (waited < 0 && errno != EINTR) {
      close(errors[0]);
      ThrowSystemError("Cannot wait for " + Arguments.front(), errno);
    }
    if (open) {
      pollfd ready{errors[0], POLLIN, 0};
      constexpr int CheckMilliseconds = 50;
      if (poll(&ready, 1, CheckMilliseconds) > 0) {
        ReadAvailable(errors[0], Errors, open);
      }
    }
  }
  if (open) {
    ReadAvailable(errors[0], Errors, open);
  }
  close(errors[0]);
  if (WIFSIGNALED(status)) {
    return {WTERMSIG(status), true};
  }
  return {WEXITSTATUS(status), false};
}

}  // namespace zandel::netsh
