// Feeds arbitrary text to what stands between a box and a netsh command line:
// the IPv4 reading and the quoting of the connection name. Beyond crashes it
// checks that an accepted value prints back as its text without the blanks
// around it, that an accepted mask is contiguous, and that every name the
// apply sequence lets through splits back out of a command as one argument,
// in a one-byte and in an East Asian code page.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "netconfig/ipv4/ipv4.h"
#include "netconfig/netsh_commands.h"
#include "platform/command_line.h"

namespace zandel::platform {

namespace {
int FuzzCodePage = 1252;
}  // namespace

// This target links no platform layer; its stand-in for the machine's code
// page is the one each check below asks for.
int AnsiCodePage() {
  return FuzzCodePage;
}

}  // namespace zandel::platform

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const zandel::TIpv4Reading reading = zandel::ReadIpv4(text);
  if (reading.Valid()) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (zandel::FormatIpv4(reading.Value) != text.substr(first, last - first + 1)) {
      std::abort();
    }
  }
  const zandel::TIpv4Reading mask = zandel::ReadIpv4Mask(text);
  if (mask.Valid() && (!reading.Valid() || !zandel::PrefixLength(mask.Value))) {
    std::abort();
  }
  for (const int codePage : {1252, 932}) {
    zandel::platform::FuzzCodePage = codePage;
    if (zandel::UnsafeCommandValue(text)) {
      break;
    }
    const std::vector<std::string> args =
        zandel::platform::SplitCommandLine(zandel::AutoDnsCommand(text));
    if (args.size() != 7 || args[5] != text || args[6] != "dhcp") {
      std::abort();
    }
    const std::vector<std::string> named =
        zandel::platform::SplitCommandLine(zandel::AutoAddressCommand(text));
    if (named.size() != 8 || named[6] != "name=" + std::string(text)) {
      std::abort();
    }
  }
  return 0;
}
