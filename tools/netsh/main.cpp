// Our netsh: the "interface ip" commands that Zandel sends, carried out on a
// Linux machine. Prints "Ok." and exits 0 when done; prints netsh's kind of
// message and exits 1 otherwise.

#include <iostream>
#include <string>
#include <vector>

#include "tools/netlink/resolv_conf.h"
#include "tools/netsh/command.h"
#include "tools/netsh/messages.h"
#include "tools/netsh/settings.h"

int main(int argc, char** argv) {
  using namespace zandel::netsh;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    if (arguments.empty()) {
      throw NetshError(
          "This netsh carries out one command given on its command line; it has no interactive "
          "mode.");
    }
    Execute(ParseCommand(arguments), zandel::netlink::ResolverFile);
  } catch (const NetshError& error) {
    std::cout << error.what() << "\n\n";
    return 1;
  } catch (const std::exception& error) {
    std::cout << error.what() << ".\n\n";
    return 1;
  }
  std::cout << OkText << "\n\n";
  return 0;
}
