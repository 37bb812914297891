// Stands in for ipconfig in tests. By default it prints its arguments and an
// adapter whose name is not ASCII, in UTF-8 as POSIX consoles print, with the
// CR CR LF line ends of the real tool. With ZANDEL_FAKE_IPCONFIG_REPORT naming
// a file it prints that file's bytes instead, whatever its arguments, so a
// window test can run on a recorded report. It exits with 1 so the tests show
// that the exit code plays no part; with ZANDEL_FAKE_IPCONFIG_HANG set it
// never ends.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

int main(int argc, char** argv) {
  if (std::getenv("ZANDEL_FAKE_IPCONFIG_HANG") != nullptr) {
    std::this_thread::sleep_for(std::chrono::minutes(1));
  }
  if (const char* report = std::getenv("ZANDEL_FAKE_IPCONFIG_REPORT")) {
    std::ifstream file(report, std::ios::binary);
    std::cout << file.rdbuf();
    return 1;
  }
  std::printf("Arguments:");
  for (int i = 1; i < argc; ++i) {
    std::printf(" %s", argv[i]);
  }
  std::printf("\r\r\nEthernet adapter Caf\xc3\xa9:\r\r\n");
  return 1;
}
