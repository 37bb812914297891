// Stands in for ipconfig in the capture's tests: prints its arguments and an
// adapter whose name is not ASCII, in UTF-8 as POSIX consoles print, with the
// CR CR LF line ends of the real tool. It exits with 1 so the tests show that
// the exit code plays no part; with ZANDEL_FAKE_IPCONFIG_HANG set it never ends.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  if (std::getenv("ZANDEL_FAKE_IPCONFIG_HANG") != nullptr) {
    std::this_thread::sleep_for(std::chrono::minutes(1));
  }
  std::printf("Arguments:");
  for (int i = 1; i < argc; ++i) {
    std::printf(" %s", argv[i]);
  }
  std::printf("\r\r\nEthernet adapter Caf\xc3\xa9:\r\r\n");
  return 1;
}
