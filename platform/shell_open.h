#pragma once
// The desktop shell's "open" of a document or web address: the default
// handler (the web browser for an address) is started and left running. The
// call does not wait for it and reports nothing; a failure is silent.

#include <string>

namespace zandel::platform {

// Address is ANSI text, for example a bare host name such as "example.org":
// an address without a scheme is opened as an https address (Windows' shell
// takes a bare host name for a file it cannot find, xdg-open for a file
// name). An elevated program on Windows has the desktop's shell open it, so
// that the browser runs as the signed-in user, without our rights.
void ShellOpen(const std::string& Address);

inline std::string AddressWithScheme(const std::string& Address) {
  return Address.find("://") == std::string::npos ? "https://" + Address : Address;
}

}  // namespace zandel::platform
