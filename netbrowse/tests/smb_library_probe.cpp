// Makes the machine's network neighbourhood source in a fresh process and
// prints "loaded", or the error that came instead (exit 1). With "--hide
// FILE" it first covers FILE with an empty one in a mount namespace of its
// own, as if the library were not installed. Needs root for that.

#include <sched.h>
#include <sys/mount.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "platform/net_enum.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--hide") {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr) != 0 ||
        mount("/dev/null", argv[2], nullptr, MS_BIND, nullptr) != 0) {
      std::cout << "cannot hide " << argv[2] << ": " << std::strerror(errno) << "\n";
      return 2;
    }
  }
  try {
    const auto source = zandel::platform::MakeNetEnumSource();
    std::cout << "loaded\n";
    return 0;
  } catch (const std::exception& error) {
    std::cout << error.what() << "\n";
    return 1;
  }
}
