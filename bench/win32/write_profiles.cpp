// win32_write_profiles COUNT PATH: the start-up benchmark's profile file,
// written by the Windows build so that it is in the machine's code page.

#include <cstdio>
#include <exception>
#include <string>

#include "bench/startup_profiles.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: win32_write_profiles COUNT PATH\n", stderr);
    return 2;
  }
  try {
    zandel::bench::WriteStartupProfiles(argv[2], std::stoi(argv[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "win32_write_profiles: %s\n", error.what());
    return 1;
  }
  return 0;
}
