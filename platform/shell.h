#pragma once
// The desktop shell's "open" of a document or web address: the default
// handler (the web browser for an address) is started and left running. The
// call does not wait for it and reports nothing; a failure is silent.

#include <string>

namespace zandel::platform {

// Address is ANSI text, for example a bare host name such as "example.org";
// on POSIX an address without a scheme is opened as an https address.
void ShellOpen(const std::string& Address);

}  // namespace zandel::platform
