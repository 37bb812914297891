#pragma once
// The POSIX layer's one place for turning error codes into text: errno values
// and ICU status codes.

#include <string>

namespace zandel::platform {

std::string SystemErrorText(int ErrorNumber);
// Status is an ICU UErrorCode.
std::string IcuErrorText(int Status);

}  // namespace zandel::platform
