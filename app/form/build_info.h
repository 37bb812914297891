#pragma once
// The maker's copyright line and web address, both set when the program is
// built (CMake cache variables ZANDEL_COPYRIGHT and ZANDEL_WEB_ADDRESS).

#include <string>

namespace zandel {

// Shown at the foot of the window.
std::string CopyrightLine();
// A bare host name without a scheme, opened when the copyright line is clicked.
std::string WebAddress();

}  // namespace zandel
