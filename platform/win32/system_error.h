#pragma once
// The Win32 layer's one place for turning error codes into text.

#include <string>

namespace zandel::platform {

// The system's message for Code, without the trailing line end.
std::string WindowsErrorText(unsigned long Code);

}  // namespace zandel::platform
