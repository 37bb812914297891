#pragma once
// The operating system's own description of the last failed call on this
// thread, for messages such as "Cannot create file \"%s\". %s".

#include <string>

namespace zandel::platform {

// Win32: FormatMessage text of GetLastError() without the trailing line end;
// POSIX: strerror text of errno.
std::string LastSystemErrorText();

}  // namespace zandel::platform
