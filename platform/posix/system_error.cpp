#include "platform/posix/system_error.h"

#include <unicode/utypes.h>

#include <cerrno>
#include <cstring>

#include "platform/codepage.h"
#include "platform/system_error.h"

namespace zandel::platform {

std::string SystemErrorText(int ErrorNumber) {
  char buffer[256] = {};
  // The GNU strerror_r may return a static text instead of filling the buffer.
  // glibc's text is in the locale's character set (UTF-8 Korean under ko_KR.UTF-8).
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
  return SystemToAnsi(strerror_r(ErrorNumber, buffer, sizeof buffer));
#else
  if (strerror_r(ErrorNumber, buffer, sizeof buffer) != 0) {
    return "Unknown error " + std::to_string(ErrorNumber);
  }
  return SystemToAnsi(buffer);
#endif
}

std::string IcuErrorText(int Status) {
  return u_errorName(static_cast<UErrorCode>(Status));
}

std::string LastSystemErrorText() {
  return SystemErrorText(errno);
}

}  // namespace zandel::platform
