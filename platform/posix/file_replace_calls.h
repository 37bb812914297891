#pragma once
// The system calls through which a file replacement flushes its new file and
// gives it its name. The program never changes them; tests put calls of their
// own in front, to see their order and to make one of them fail as some file
// systems and kernels do.

#include <sys/types.h>

namespace zandel::platform {

struct FileReplaceCalls {
  int (*Fsync)(int Fd);
  // Opens the folder's unnamed file (O_TMPFILE).
  int (*OpenUnnamed)(const char* Dir, int Flags, mode_t Mode);
  int (*Linkat)(int OldDir, const char* OldPath, int NewDir, const char* NewPath, int Flags);
  int (*Rename)(const char* OldPath, const char* NewPath);
};

extern FileReplaceCalls ReplaceCalls;

}  // namespace zandel::platform
