#pragma once
// Runs a piece of a test in a child process whose address space may grow
// only by a given amount and whose processor time is limited (setrlimit), so
// that code without its bounds runs out of memory or is killed there instead
// of taking the machine's. POSIX only; the sanitizers' shadow memory leaves no
// room for an address space limit (ZANDEL_NO_MEMORY_LIMIT says so).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ZANDEL_NO_MEMORY_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZANDEL_NO_MEMORY_LIMIT 1
#endif
#endif

namespace zandel::testing {

inline constexpr rlim_t MiB = rlim_t{1} << 20;

inline rlim_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Body's text, told back from the child: "out of memory" for a bad_alloc,
// "other error: ..." for another exception, "killed by signal N" when the
// child did not end by itself (past its processor time, for one).
inline std::string InLimitedChild(rlim_t ExtraAddressSpace, rlim_t CpuSeconds,
                                  const std::function<std::string()>& Body) {
  int ends[2];
  if (pipe(ends) != 0) {
    return "no pipe";
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    std::string outcome;
    try {
      const rlim_t space = AddressSpaceInUse() + ExtraAddressSpace;
      const rlimit memory{space, space};
      const rlimit time{CpuSeconds, CpuSeconds};
      setrlimit(RLIMIT_AS, &memory);
      setrlimit(RLIMIT_CPU, &time);
      outcome = Body();
    } catch (const std::bad_alloc&) {
      outcome = "out of memory";
    } catch (const std::exception& error) {
      outcome = std::string("other error: ") + error.what();
    }
    [[maybe_unused]] const ssize_t written = write(ends[1], outcome.data(), outcome.size());
    _exit(0);
  }
  close(ends[1]);
  std::string outcome;
  char buffer[256];
  for (ssize_t got = 0; (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
    outcome.append(buffer, static_cast<std::size_t>(got));
  }
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) {
    return "killed by signal " + std::to_string(WTERMSIG(status));
  }
  return outcome;
}

}  // namespace zandel::testing
