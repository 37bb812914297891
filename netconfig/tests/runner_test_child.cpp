// A small program for the command runner's tests. Each argument is one step,
// done in order:
//   args        prints every later argument as [argument] and ends with 0
//   out=TEXT    prints TEXT and a line end on stdout; err=TEXT on stderr
//   hex=XX..    writes the bytes given in hexadecimal to stdout
//   fill=N      writes N bytes to stdout (more than a pipe holds)
//   sleep=MS    sleeps MS milliseconds
//   linger=MS   leaves a child of its own holding stdout open for MS
//               milliseconds (POSIX only), as a daemon it started would
//   exit=N      ends with exit code N
// Anything else is printed as [argument]. The default exit code is 0.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#ifndef _WIN32
#include <unistd.h>
#endif

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::string value = arg.substr(arg.find('=') + 1);
    if (arg == "args") {
      for (int k = i + 1; k < argc; ++k) {
        std::printf("[%s]\n", argv[k]);
      }
      return 0;
    } else if (arg.rfind("out=", 0) == 0) {
      std::printf("%s\n", value.c_str());
    } else if (arg.rfind("err=", 0) == 0) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", value.c_str());
      std::fflush(stderr);
    } else if (arg.rfind("hex=", 0) == 0) {
      for (std::size_t k = 0; k + 1 < value.size(); k += 2) {
        std::putchar(static_cast<int>(std::strtol(value.substr(k, 2).c_str(), nullptr, 16)));
      }
    } else if (arg.rfind("fill=", 0) == 0) {
      for (long k = std::atol(value.c_str()); k > 0; --k) {
        std::putchar('x');
      }
    } else if (arg.rfind("sleep=", 0) == 0) {
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(value.c_str())));
#ifndef _WIN32
    } else if (arg.rfind("linger=", 0) == 0) {
      std::fflush(stdout);
      if (::fork() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(value.c_str())));
        ::_exit(0);
      }
#endif
    } else if (arg.rfind("exit=", 0) == 0) {
      std::fflush(stdout);
      return std::atoi(value.c_str());
    } else {
      std::printf("[%s]\n", arg.c_str());
    }
  }
  return 0;
}
