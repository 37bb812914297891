// Our ipconfig: prints the machine's IPv4 interfaces as the classic Windows
// tool does, plain or with "/all".

#include <cctype>
#include <iostream>
#include <string>

#include "tools/ipconfig/machine.h"
#include "tools/ipconfig/report.h"
#include "tools/netlink/resolv_conf.h"
#include "tools/netlink/rtnetlink.h"

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 0x7F give where char is signed.
std::string Lower(std::string Text) {
  for (char& c : Text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return Text;
}

constexpr const char* Usage =
    "\r\r\nUSAGE:\r\r\n"
    "    ipconfig [/? | /all]\r\r\n"
    "\r\r\n"
    "where\r\r\n"
    "    /?           Display this help message\r\r\n"
    "    /all         Display full configuration information.\r\r\n";

}  // namespace

int main(int argc, char** argv) {
  bool all = false;
  // Nothing is reported until every option is read, so "/all /?" prints only the help and returns
  // 0, and "/all /x" prints only the error and returns 1.
  for (int i = 1; i < argc; ++i) {
    const std::string option = Lower(argv[i]);
    if (option == "/all" || option == "-all") {
      all = true;
    } else if (option == "/?" || option == "-?") {
      std::cout << Usage;
      return 0;
    } else {
      std::cout << "\r\r\nError: unrecognized or incomplete command line.\r\r\n" << Usage;
      return 1;
    }
  }
  try {
    // Under systemd-resolved the resolver file names only its local stub.
    const char* servers = zandel::netlink::IsResolvedFile(zandel::netlink::ResolverFile)
                              ? zandel::netlink::ResolvedServersFile
                              : zandel::netlink::ResolverFile;
    // The report is built as one string before it is printed, so a NetlinkError never follows half
    // a report.
    std::cout << zandel::ipconfig::FormatReport(zandel::ipconfig::ReadMachineState(servers), all);
  } catch (const zandel::netlink::NetlinkError& error) {
    // Errors go to standard output like the report; a caller tells them apart by the exit code.
    std::cout << "\r\r\nError: " << error.what() << ".\r\r\n";
    return 1;
  }
  return 0;
}
