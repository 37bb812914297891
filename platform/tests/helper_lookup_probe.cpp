// Starts the program named by its one argument the way Zandel starts its
// helper tools, and prints what that program printed.

#include <chrono>
#include <cstdio>

#include "platform/process.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  const zandel::platform::ProcessResult result =
      zandel::platform::RunProcess({argv[1]}, std::chrono::seconds(30));
  if (result.Outcome != zandel::platform::ProcessOutcome::Exited) {
    std::printf("not started: %s", result.Reason.c_str());
    return 1;
  }
  std::fputs(result.Output.c_str(), stdout);
  return 0;
}
