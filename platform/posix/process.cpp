#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <exception>
#include <utility>

#include "platform/codepage.h"
#include "platform/posix/system_error.h"
#include "platform/process_common.h"
#include "platform/program_path.h"

extern char** environ;

namespace zandel::platform {

namespace {

using Clock = std::chrono::steady_clock;

class Fd {
 public:
  Fd() = default;
  explicit Fd(int Value) : FValue(Value) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& Other) noexcept : FValue(std::exchange(Other.FValue, -1)) {}
  Fd& operator=(Fd&& Other) noexcept {
    Reset(std::exchange(Other.FValue, -1));
    return *this;
  }
  ~Fd() { Reset(); }
  int Get() const { return FValue; }
  void Reset(int Value = -1) {
    if (FValue >= 0) {
      ::close(FValue);
    }
    FValue = Value;
  }

 private:
  int FValue = -1;
};

std::string ReadOwnFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) {
    return {};
  }
  std::string exe(path, static_cast<std::size_t>(length));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// Where the executable was started from, read once: a file moved or replaced
// meanwhile must not move where its helpers are looked for.
const std::string& OwnFolder() {
  static const std::string folder = ReadOwnFolder();
  return folder;
}

std::vector<std::string> OwnFolders() {
  const std::string& own = OwnFolder();
  if (own.empty()) {
    return {};
  }
  // Relative to our own folder, so an install moved as a whole (or unpacked
  // into a staging root) still finds its helpers.
  return {own + "/" ZANDEL_HELPER_FOLDER, own};
}

// The installed helper folder first (kept off PATH, so that our ipconfig and
// netsh shadow nothing else on the machine), then our own folder, as Windows
// looks in the application's folder before PATH; a name with a slash is taken
// as it is.
std::optional<std::string> FindProgram(const std::string& Name, int& Error) {
  static const std::vector<std::string> own = OwnFolders();
  if (std::optional<std::string> path = FindExecutable(Name, own, Error)) {
    return path;
  }
  // PATH as it is now, split only when our own folders do not have it.
  int pathError = 0;
  std::optional<std::string> path = FindExecutable(Name, PathFolders(), pathError);
  if (Error != EACCES) {
    Error = pathError;
  }
  return path;
}

Fd OpenExitNotifier(pid_t Pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, Pid, 0);
  if (fd >= 0) {
    return Fd(static_cast<int>(fd));
  }
#else
  (void)Pid;
#endif
  return Fd();
}

void ReadAvailable(int Pipe, std::string& Output, bool& AtEnd) {
  char buffer[16384];
  while (true) {
    const ssize_t got = ::read(Pipe, buffer, sizeof buffer);
    if (got > 0) {
      AppendCaptured(Output, buffer, static_cast<std::size_t>(got));
      // A pipe gives all it holds up to the size asked: a shorter read
      // emptied it, and poll tells when there is more.
      if (static_cast<std::size_t>(got) < sizeof buffer) {
        return;
      }
      continue;
    }
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // EOF, or EAGAIN on the non-blocking pipe: nothing more for now.
    AtEnd = AtEnd || got == 0;
    return;
  }
}

int ExitCodeOf(int Status) {
  if (WIFEXITED(Status)) {
    return WEXITSTATUS(Status);
  }
  if (WIFSIGNALED(Status)) {
    return 128 + WTERMSIG(Status);
  }
  return -1;
}

bool Reap(pid_t Pid, int Options, int& Status) {
  while (true) {
    const pid_t got = ::waitpid(Pid, &Status, Options);
    if (got == Pid) {
      return true;
    }
    if (got < 0 && errno == EINTR) {
      continue;
    }
    return false;
  }
}

// The system places a program on the processor of the thread that started
// it, and leaves it there while that thread stays busy: the caller's work
// meanwhile would run first and the program only after it. Moving this
// thread to another processor for a moment lets the two run at once; the
// thread may run anywhere it could before. Whether it moved.
bool LeaveProcessorToProgram() {
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
    return false;
  }
  const int here = ::sched_getcpu();
  if (here < 0 || CPU_COUNT(&allowed) < 2 || !CPU_ISSET(here, &allowed)) {
    return false;
  }
  cpu_set_t elsewhere = allowed;
  CPU_CLR(here, &elsewhere);
  if (::sched_setaffinity(0, sizeof elsewhere, &elsewhere) != 0) {
    return false;
  }
  ::sched_setaffinity(0, sizeof allowed, &allowed);
  return true;
}

// Once the thread has moved away from the program and done its work, it
// keeps watching the program for a while instead of sleeping: its processor
// would doze, and waking it when the program ends costs more than the last
// steps of a short program such as our ipconfig (2 to 3 ms in all), and
// about 70 us at the end of one such as our netsh (around 10 ms). Longer
// programs are then waited for asleep; a window's work during the wait comes
// with a click, so the watch costs at most this much processor time a click
// and program.
constexpr std::chrono::milliseconds WatchAwakeAfterWork{20};

// Between two looks while awake: short against the program's last steps,
// long against a look.
void PauseBetweenLooks() {
  const Clock::time_point until = Clock::now() + std::chrono::microseconds(20);
  while (Clock::now() < until) {
  }
}

// Waits until the program ends or the limit passes. A program that has ended
// counts as ended even when a child of its own still holds the pipe open (a
// daemon it started), so the pipe is only drained, not read to its end.
ProcessResult Supervise(pid_t Pid, Fd Pipe, std::chrono::milliseconds TimeLimit,
                        std::chrono::milliseconds Awake) {
  ProcessResult result;
  const Fd exitNotifier = OpenExitNotifier(Pid);
  // Without an exit notifier the end is noticed by looking again shortly;
  // with one, when it says so.
  const bool polling = exitNotifier.Get() < 0;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + TimeLimit;
  const Clock::time_point awakeUntil = start + Awake;
  bool pipeAtEnd = false;
  int status = 0;
  bool ended = false;
  while (!ended) {
    if (polling && Reap(Pid, WNOHANG, status)) {
      ended = true;
      break;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      break;
    }
    pollfd fds[2] = {};
    nfds_t count = 0;
    if (!pipeAtEnd) {
      fds[count++] = {Pipe.Get(), POLLIN, 0};
    }
    pollfd* exit = nullptr;
    if (!polling) {
      exit = &fds[count++];
      *exit = {exitNotifier.Get(), POLLIN, 0};
    }
    const bool awake = Clock::now() < awakeUntil;
    const int wait = awake ? 0 : static_cast<int>(std::min<long long>(left, polling ? 5 : INT_MAX));
    const int ready = ::poll(fds, count, wait);
    if (ready < 0 && errno != EINTR) {
      break;
    }
    if (awake && ready == 0) {
      PauseBetweenLooks();
    }
    if (!pipeAtEnd && ready != 0) {
      ReadAvailable(Pipe.Get(), result.Output, pipeAtEnd);
    }
    if (exit != nullptr && (exit->revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
        Reap(Pid, WNOHANG, status)) {
      ended = true;
    }
  }
  if (!ended) {
    // Ends the program and whatever it started in its process group.
    ::kill(-Pid, SIGKILL);
    ::kill(Pid, SIGKILL);
    Reap(Pid, 0, status);
    result.Outcome = ProcessOutcome::TimedOut;
  } else {
    result.Outcome = ProcessOutcome::Exited;
    result.ExitCode = ExitCodeOf(status);
  }
  if (!pipeAtEnd) {
    ReadAvailable(Pipe.Get(), result.Output, pipeAtEnd);
  }
  return result;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& Args, std::chrono::milliseconds TimeLimit,
                         const WhileRunning& Meanwhile) {
  if (std::optional<ProcessResult> refusal = RefuseArguments(Args)) {
    return *refusal;
  }
  int error = 0;
  const std::optional<std::string> path = FindProgram(Args[0], error);
  if (!path) {
    return NotStarted(SystemErrorText(error));
  }

  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    return NotStarted(SystemErrorText(errno));
  }
  Fd readEnd(ends[0]);
  Fd writeEnd(ends[1]);

  std::vector<std::string> texts;
  texts.reserve(Args.size());
  for (const std::string& arg : Args) {
    texts.push_back(AnsiToConsole(arg));
  }
  std::vector<char*> argv;
  argv.reserve(texts.size() + 1);
  for (std::string& text : texts) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDERR_FILENO);
  // Its own process group, so that ending it after the limit ends its children.
  posix_spawnattr_setpgroup(&attributes, 0);
  short flags = POSIX_SPAWN_SETPGROUP;
  // Our ignored or blocked signals must not carry over into the program.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  flags |= POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  posix_spawnattr_setflags(&attributes, flags);

  pid_t pid = -1;
  const int spawned =
      ::posix_spawn(&pid, path->c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    return NotStarted(SystemErrorText(spawned));
  }
  writeEnd.Reset();
  // The read end has no other status flag to keep.
  ::fcntl(readEnd.Get(), F_SETFL, O_NONBLOCK);
  const bool moved = Meanwhile && LeaveProcessorToProgram();
  const std::exception_ptr failed = RunMeanwhile(Meanwhile);
  ProcessResult result = Supervise(pid, std::move(readEnd), TimeLimit,
                                   moved ? WatchAwakeAfterWork : std::chrono::milliseconds(0));
  if (failed) {
    std::rethrow_exception(failed);
  }
  return result;
}

ProcessResult RunCommandLine(std::string_view CmdLine, int ShowCmd,
                             std::chrono::milliseconds TimeLimit, const WhileRunning& Meanwhile) {
  (void)ShowCmd;  // a POSIX program opens no console window
  const CheckedCommandLine line = CheckCommandLine(CmdLine);
  if (line.Refusal) {
    return *line.Refusal;
  }
  return RunProcess(line.Args, TimeLimit, Meanwhile);
}

}  // namespace zandel::platform
