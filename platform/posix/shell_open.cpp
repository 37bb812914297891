#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/shell_open.h"

namespace zandel::platform {

// xdg-open is started directly, never through a shell, in a grandchild that
// the init process reaps: the browser it starts may outlive the program, and
// no zombie is left behind either way.
void ShellOpen(const std::string& Address) {
  std::string program = "xdg-open";
  std::string argument = AddressWithScheme(Address);
  char* argv[] = {program.data(), argument.data(), nullptr};

  const pid_t child = fork();
  if (child < 0) {
    return;
  }
  if (child == 0) {
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(0);
  }
  int ignored = 0;
  while (waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace zandel::platform
